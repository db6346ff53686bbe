-- Stock counts waiting to be posted: one row per counted item size, month
-- code and office. The posting of an office takes and deletes only that
-- office's rows.
CREATE TABLE Ths (
  SetHinCode TEXT NOT NULL,
  SetSizCode TEXT NOT NULL,
  Getudo     INTEGER NOT NULL,
  EigCode    INTEGER NOT NULL,
  Zaiko      CURRENCY DEFAULT 0,
  Tanaorosi  CURRENCY DEFAULT 0,
  PRIMARY KEY (SetHinCode, SetSizCode, Getudo, EigCode)
);

-- The months of the product ledger a stock count holds: one row per
-- counted month of a product size in an office, with the day counted
-- (Hizuke, as the slips store dates) and the stock at that day's end as
-- counted (Tanaorosi). A later count of the month replaces it. The
-- ledger run, the rebuild and the daily stock list close a counted month
-- on this stock moved by the lines dated after the day; every line dated
-- up to it moves the month's book stock alone.
CREATE TABLE ThiTana (
  HinCode   TEXT NOT NULL,
  SizCode   TEXT NOT NULL,
  EigCode   INTEGER NOT NULL,
  Getudo    INTEGER NOT NULL,
  Hizuke    TEXT NOT NULL,
  Tanaorosi CURRENCY DEFAULT 0,
  PRIMARY KEY (HinCode, SizCode, EigCode, Getudo)
);
