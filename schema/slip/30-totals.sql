-- Monthly ledger totals of the fiscal year: a head row per key and one
-- row per month code (Getudo 1 to 12 the months by closing day, 13 the
-- carry-over row, 101 the running interim period, 201 to 212 accounting
-- months). Products: Thi/ThiD per size and office; customers: Tto/TtoD
-- per customer, delivery place (0 = the customer's total) and office;
-- suppliers: Tsi/TsiD per supplier and office. Value columns start at 0:
-- a Null would spread through every sum and carried balance.

CREATE TABLE Thi (
  HinCode   TEXT NOT NULL,
  HinNamae  TEXT,
  SizCode   TEXT NOT NULL,
  SizNamae  TEXT,
  Kata      TEXT,
  BgrCode   INTEGER,
  BgrNamae  TEXT,
  BumCode   INTEGER,
  BumNamae  TEXT,
  DaiCode   INTEGER,
  DaiNamae  TEXT,
  ChuCode   INTEGER,
  ChuNamae  TEXT,
  ShoCode   INTEGER,
  ShoNamae  TEXT,
  MakCode   INTEGER,
  MakNamae  TEXT,
  TanCode   INTEGER,
  TanNamae  TEXT,
  Nendo     INTEGER,
  ETuki     INTEGER,
  Ehi       INTEGER,
  Zan       CURRENCY DEFAULT 0,   -- stock on hand at the year's end
  Kurikoshi CURRENCY,
  EigCode   INTEGER NOT NULL,
  Tn1Code   INTEGER,
  Tn2Code   INTEGER,
  PRIMARY KEY (HinCode, SizCode, EigCode)
);

CREATE TABLE ThiD (
  HinCode TEXT NOT NULL,
  SizCode TEXT NOT NULL,
  EigCode INTEGER NOT NULL,
  Getudo  INTEGER NOT NULL,
  SSuu    CURRENCY DEFAULT 0,
  SGaku   CURRENCY DEFAULT 0,
  SHGaku  CURRENCY DEFAULT 0,
  SNGaku  CURRENCY DEFAULT 0,
  SKGaku  CURRENCY DEFAULT 0,
  STotal  CURRENCY DEFAULT 0,
  USuu    CURRENCY DEFAULT 0,
  UGaku   CURRENCY DEFAULT 0,
  UHGaku  CURRENCY DEFAULT 0,
  UNGaku  CURRENCY DEFAULT 0,
  UKGaku  CURRENCY DEFAULT 0,
  UTotal  CURRENCY DEFAULT 0,
  ZSuu    CURRENCY DEFAULT 0,   -- book stock at the month's end
  TSuu    CURRENCY DEFAULT 0,   -- stock at the month's end (counted where counted)
  KSuu    CURRENCY DEFAULT 0,   -- difference found by a count
  PRIMARY KEY (HinCode, SizCode, EigCode, Getudo)
);

CREATE TABLE Tto (
  TorCode  INTEGER NOT NULL,
  TorNamae TEXT,
  TbnCode  INTEGER,
  TbnNamae TEXT,
  NouCode  INTEGER NOT NULL,
  NouNamae TEXT,
  SeiFlag  INTEGER,
  Nendo    INTEGER,
  Zan      CURRENCY DEFAULT 0,   -- balance at the year's end
  Sime     INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (TorCode, NouCode, EigCode)
);

CREATE TABLE TtoD (
  TorCode    INTEGER NOT NULL,
  NouCode    INTEGER NOT NULL,
  EigCode    INTEGER NOT NULL,
  Getudo     INTEGER NOT NULL,
  Zenkaigaku CURRENCY DEFAULT 0,   -- balance brought into the month
  Gaku       CURRENCY DEFAULT 0,
  HGaku      CURRENCY DEFAULT 0,
  NGaku      CURRENCY DEFAULT 0,
  KGaku      CURRENCY DEFAULT 0,
  Zeigaku    CURRENCY DEFAULT 0,
  KTotal     CURRENCY DEFAULT 0,
  Genkin     CURRENCY DEFAULT 0,
  Kogite     CURRENCY DEFAULT 0,
  Furikomi   CURRENCY DEFAULT 0,
  Tegata     CURRENCY DEFAULT 0,
  Sousai     CURRENCY DEFAULT 0,
  Chousei    CURRENCY DEFAULT 0,
  NTotal     CURRENCY DEFAULT 0,
  Point      CURRENCY DEFAULT 0,
  PRIMARY KEY (TorCode, NouCode, EigCode, Getudo)
);

CREATE TABLE Tsi (
  SirCode  INTEGER NOT NULL,
  SirNamae TEXT,
  SbnCode  INTEGER,
  SbnNamae TEXT,
  Nendo    INTEGER,
  Zan      CURRENCY DEFAULT 0,
  Sime     INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (SirCode, EigCode)
);

CREATE TABLE TsiD (
  SirCode    INTEGER NOT NULL,
  EigCode    INTEGER NOT NULL,
  Getudo     INTEGER NOT NULL,
  Zenkaigaku CURRENCY DEFAULT 0,
  Gaku       CURRENCY DEFAULT 0,
  HGaku      CURRENCY DEFAULT 0,
  NGaku      CURRENCY DEFAULT 0,
  KGaku      CURRENCY DEFAULT 0,
  Zeigaku    CURRENCY DEFAULT 0,
  KTotal     CURRENCY DEFAULT 0,
  Genkin     CURRENCY DEFAULT 0,
  Kogite     CURRENCY DEFAULT 0,
  Furikomi   CURRENCY DEFAULT 0,
  Tegata     CURRENCY DEFAULT 0,
  Sousai     CURRENCY DEFAULT 0,
  Chousei    CURRENCY DEFAULT 0,
  NTotal     CURRENCY DEFAULT 0,
  Point      CURRENCY DEFAULT 0,
  PRIMARY KEY (SirCode, EigCode, Getudo)
);
