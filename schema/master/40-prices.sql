-- Remembered unit prices per partner, product and size, and the
-- customers' ranks per maker.

CREATE TABLE Tka (
  TorCode INTEGER NOT NULL,
  HinCode TEXT NOT NULL,
  SizCode TEXT NOT NULL,
  Tanka   CURRENCY,
  Kake    CURRENCY,  -- rate against the list price
  ZeiFlag INTEGER,
  IFlag   INTEGER,   -- 0 learned, 1 kept by hand
  ICnt    INTEGER,   -- use count
  Rivate  CURRENCY,  -- rebate
  PRIMARY KEY (TorCode, HinCode, SizCode)
);
CREATE INDEX Tka_Size ON Tka (HinCode, SizCode);

CREATE TABLE Ska (
  SirCode INTEGER NOT NULL,
  HinCode TEXT NOT NULL,
  SizCode TEXT NOT NULL,
  Tanka   CURRENCY,
  Kake    CURRENCY,
  ZeiFlag INTEGER,
  IFlag   INTEGER,
  ICnt    INTEGER,
  Rivate  CURRENCY,
  PRIMARY KEY (SirCode, HinCode, SizCode)
);
CREATE INDEX Ska_Size ON Ska (HinCode, SizCode);

-- Rank 1 (A) to 5 (E) of a customer for a maker; MakCode -1 = all makers.
CREATE TABLE Rk1 (
  TorCode INTEGER NOT NULL,
  MakCode INTEGER NOT NULL,
  Rank    INTEGER,
  PRIMARY KEY (TorCode, MakCode)
);
