-- The company, its settings and options.
-- Money columns are CURRENCY (whole yen stored as integers, fractions as
-- reals; the program reads them into fixed-point values). Dates are TEXT
-- "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" unless a column says otherwise.

CREATE TABLE Com (
  Kaisya    TEXT,
  Tenmei    TEXT,
  Ryaku     TEXT,
  Tel       TEXT,
  Fax       TEXT,
  Yubin     TEXT,
  Addr1     TEXT,
  Addr2     TEXT,
  sTuki     INTEGER,
  Ki        INTEGER,
  SKai      TEXT,      -- first day of the fiscal period, "yyyymmdd"
  EKai      TEXT,      -- last day of the fiscal period, "yyyymmdd"
  Sime      INTEGER,   -- closing day, 99 = month end
  sDate     INTEGER,
  Zeituuchi INTEGER,
  HsuType   INTEGER,
  Hsu       INTEGER,
  Hiz       INTEGER,   -- 1 era years, 2 Western years
  Kake1     CURRENCY,
  Kake2     CURRENCY,
  Kake3     CURRENCY,
  Kake4     CURRENCY,
  Kake5     CURRENCY,
  Zeiritu   CURRENCY,
  Bank1 TEXT, Bank2 TEXT, Bank3 TEXT, Bank4 TEXT,
  Mise1 TEXT, Mise2 TEXT, Mise3 TEXT, Mise4 TEXT,
  shurui1 INTEGER, shurui2 INTEGER, shurui3 INTEGER, shurui4 INTEGER,
  koza1 TEXT, koza2 TEXT, koza3 TEXT, koza4 TEXT
);

CREATE TABLE zSysFunc (
  Code     INTEGER PRIMARY KEY,
  Contents TEXT
);

CREATE TABLE UserOP (
  Code     INTEGER PRIMARY KEY,
  contents TEXT
);

-- The free texts of the quotation, kept between issues: 1 greeting,
-- 2 payment terms, 3 company name, 4 address and telephone, 5 notes.
-- An empty text is stored as one blank.
CREATE TABLE zMit (
  Code     INTEGER PRIMARY KEY,
  contents TEXT
);
