-- Products, their sizes and office data, makers, departments, the three
-- classification levels, set components and customers' own product codes.
-- Product and size codes are TEXT of up to 13 characters: digit-only
-- codes are stored zero-padded to 13, other codes as typed.

CREATE TABLE Hin (
  Code     TEXT NOT NULL PRIMARY KEY,
  Namae    TEXT,
  Kana     TEXT,
  PNamae   TEXT,      -- name printed on slips
  Ryaku    TEXT,
  BgrCode  INTEGER,
  BumCode  INTEGER,
  DaiCode  INTEGER,
  ChuCode  INTEGER,
  ShoCode  INTEGER,
  MakCode  INTEGER,
  Flag     INTEGER,   -- 1 ordinary, 2 no discount, 3 minus, 4 weighed
  Kata     TEXT,      -- model
  TniCode  INTEGER,
  Catalog  TEXT,
  HozonNo  TEXT,
  ZeiFlag  INTEGER,   -- 1 tax added, 2 included, 3 non-taxable
  PFlag    INTEGER,   -- 2: takes part in points
  Point    INTEGER,
  ZaiFlag  INTEGER    -- 2: no stock kept
);
CREATE INDEX Hin_Kana ON Hin (Kana);
-- The product search narrows by group and department, by class and by
-- maker.
CREATE INDEX Hin_Bum ON Hin (BgrCode, BumCode);
CREATE INDEX Hin_Class ON Hin (DaiCode, ChuCode, ShoCode);
CREATE INDEX Hin_Mak ON Hin (MakCode);

CREATE TABLE Siz (
  HinCode  TEXT NOT NULL,
  Code     TEXT NOT NULL,
  Kana     TEXT,
  Namae    TEXT,
  Ryaku    TEXT,
  Teika    CURRENCY,  -- list price
  ZaikoMin CURRENCY,
  ZaikoMax CURRENCY,
  Irikata  INTEGER,   -- 1 pieces, 2 cases
  Irisu    CURRENCY,
  Youryo   CURRENCY,
  TniCode  INTEGER,
  Tn1Code  INTEGER,
  Tn2Code  INTEGER,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Uri1  CURRENCY, Uri2  CURRENCY, Uri3  CURRENCY, Uri4  CURRENCY, Uri5  CURRENCY,
  STanka   CURRENCY,  -- standard purchase price
  PRIMARY KEY (HinCode, Code)
);
-- A bar code typed into a product code box is looked up as a size code.
CREATE INDEX Siz_Code ON Siz (Code);

CREATE TABLE SizX (
  HinCode  TEXT NOT NULL,
  Code     TEXT NOT NULL,
  EigCode  INTEGER NOT NULL,
  ZaikoMin CURRENCY,
  ZaikoMax CURRENCY,
  Tn1Code  INTEGER,
  Tn2Code  INTEGER,
  PRIMARY KEY (HinCode, Code, EigCode)
);

CREATE TABLE Mak (
  Code    INTEGER PRIMARY KEY,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  ChiCode INTEGER,
  Mtantou TEXT,
  Tel     TEXT,
  Fax     TEXT,
  Yubin   TEXT,
  Addr1   TEXT,
  Addr2   TEXT,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER
);

CREATE TABLE Bgr (
  Code    INTEGER PRIMARY KEY,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Flag    INTEGER,
  ZeiFlag INTEGER,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER
);

CREATE TABLE Bum (
  BgrCode INTEGER NOT NULL,
  Code    INTEGER NOT NULL,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Flag    INTEGER,
  ZeiFlag INTEGER,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER,
  PRIMARY KEY (BgrCode, Code)
);

CREATE TABLE Dai (
  DaiCode INTEGER PRIMARY KEY,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER
);

CREATE TABLE Chu (
  DaiCode INTEGER NOT NULL,
  ChuCode INTEGER NOT NULL,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER,
  PRIMARY KEY (DaiCode, ChuCode)
);

CREATE TABLE Sho (
  DaiCode INTEGER NOT NULL,
  ChuCode INTEGER NOT NULL,
  ShoCode INTEGER NOT NULL,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Kake1 CURRENCY, Kake2 CURRENCY, Kake3 CURRENCY, Kake4 CURRENCY, Kake5 CURRENCY,
  Tn1Code INTEGER,
  Tn2Code INTEGER,
  PRIMARY KEY (DaiCode, ChuCode, ShoCode)
);

-- One row per component of a set product (HinCode + SizCode); Gyo keeps
-- the order the components were entered in.
CREATE TABLE Mas (
  HinCode    TEXT NOT NULL,
  SizCode    TEXT NOT NULL,
  SetHinCode TEXT NOT NULL,
  SetSizCode TEXT NOT NULL,
  Irisu      CURRENCY,
  Gyo        INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (HinCode, SizCode, SetHinCode, SetSizCode)
);

-- Customers' own codes for our products.
CREATE TABLE AiteCode (
  HinCode  TEXT NOT NULL PRIMARY KEY,
  AiteCode TEXT
);
CREATE INDEX AiteCode_Aite ON AiteCode (AiteCode);
