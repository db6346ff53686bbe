-- Slips of the fiscal year: a header table and a line table per kind
-- (sales Dur/Dud, purchases Dsr/Dsd, estimates Mit/Mtd, customer orders
-- Dcr/Dcd, purchase orders Dhr/Dhd), line remarks, one-time partners, the
-- log of the running interim-invoice period, receipts Dny and payments Dsh.
-- A slip is keyed by Dno and EigCode; a negative Dno marks a posted slip
-- that was corrected or deleted and waits for the next posting.

CREATE TABLE Dur (
  Dno      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  TbnCode  INTEGER,
  TorCode  INTEGER,
  Tekiyo   TEXT,
  SNo      INTEGER,
  Kubun    INTEGER,   -- 0 on account, 1 cash
  NouCode  INTEGER,
  TakCode  INTEGER,
  Koguchi  INTEGER,
  Point    CURRENCY,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (Dno, EigCode)
);
CREATE INDEX Dur_Tor ON Dur (TorCode);

CREATE TABLE Mit (
  Dno      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  TbnCode  INTEGER,
  TorCode  INTEGER,
  Tekiyo   TEXT,
  SNo      INTEGER,
  Kubun    INTEGER,
  NouCode  INTEGER,
  TakCode  INTEGER,
  Koguchi  INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (Dno, EigCode)
);
-- A customer's estimates (the earlier-slip picker).
CREATE INDEX Mit_Tor ON Mit (TorCode);

CREATE TABLE Dcr (
  Dno      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  TbnCode  INTEGER,
  TorCode  INTEGER,
  Tekiyo   TEXT,
  SNo      INTEGER,
  Kubun    INTEGER,
  NouCode  INTEGER,
  TakCode  INTEGER,
  Koguchi  INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (Dno, EigCode)
);
-- A customer's orders (the earlier-slip picker).
CREATE INDEX Dcr_Tor ON Dcr (TorCode);

CREATE TABLE Dsr (
  Dno      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  SbnCode  INTEGER,
  SirCode  INTEGER,
  Tekiyo   TEXT,
  SNo      INTEGER,
  Kubun    INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (Dno, EigCode)
);
CREATE INDEX Dsr_Sir ON Dsr (SirCode);

CREATE TABLE Dhr (
  Dno      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  SbnCode  INTEGER,
  SirCode  INTEGER,
  Tekiyo   TEXT,
  SNo      INTEGER,
  Kubun    INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (Dno, EigCode)
);
-- A supplier's purchase orders (the earlier-slip picker).
CREATE INDEX Dhr_Sir ON Dhr (SirCode);

-- Lines. Suu is a whole number, or has decimals with DecimalQuantities.
-- ThiFlag: on Dud/Dsd -1 not yet posted, 0 posted, -2 set line during a
-- posting; on Mtd/Dcd/Dhd the quantity already carried into slips.
CREATE TABLE Dud (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Kubun    INTEGER,   -- 0 sale, 1 return, 2 discount, 3 expense
  Hizuke   TEXT,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  IriSuu   CURRENCY,
  TniCode  INTEGER,
  Suu      CURRENCY,
  STanka   CURRENCY,
  SGaku    CURRENCY,
  UTanka   CURRENCY,
  UGaku    CURRENCY,
  TorCode  INTEGER,
  ZeiGaku  CURRENCY,
  ZeiFlag  INTEGER,   -- 1 tax added, 2 included, 3 non-taxable, 4 typed
  EigCode  INTEGER NOT NULL,
  Getudo   INTEGER,
  ThiFlag  INTEGER DEFAULT 0,
  PRIMARY KEY (Dno, EigCode, Eda)
);
CREATE INDEX Dud_Size ON Dud (HinCode, SizCode, Hizuke);
-- Lines waiting for the ledger run (ThiFlag -1) and lines another process
-- holds; posted lines (0) stay out of the index.
CREATE INDEX Dud_Pending ON Dud (ThiFlag) WHERE ThiFlag <> 0;
-- The lines of an office's days (daily and department lists).
CREATE INDEX Dud_Day ON Dud (EigCode, Hizuke);

CREATE TABLE Dsd (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Kubun    INTEGER,
  Hizuke   TEXT,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  IriSuu   CURRENCY,
  TniCode  INTEGER,
  Suu      CURRENCY,
  STanka   CURRENCY,
  SGaku    CURRENCY,
  UTanka   CURRENCY,
  UGaku    CURRENCY,
  SirCode  INTEGER,
  ZeiGaku  CURRENCY,
  ZeiFlag  INTEGER,
  EigCode  INTEGER NOT NULL,
  Getudo   INTEGER,
  ThiFlag  INTEGER DEFAULT 0,
  PRIMARY KEY (Dno, EigCode, Eda)
);
CREATE INDEX Dsd_Size ON Dsd (HinCode, SizCode, Hizuke);
CREATE INDEX Dsd_Pending ON Dsd (ThiFlag) WHERE ThiFlag <> 0;

CREATE TABLE Mtd (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Kubun    INTEGER,
  Hizuke   TEXT,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  IriSuu   CURRENCY,
  TniCode  INTEGER,
  Suu      CURRENCY,
  STanka   CURRENCY,
  SGaku    CURRENCY,
  UTanka   CURRENCY,
  UGaku    CURRENCY,
  TorCode  INTEGER,
  ZeiGaku  CURRENCY,
  ZeiFlag  INTEGER,
  EigCode  INTEGER NOT NULL,
  Getudo   INTEGER,
  ThiFlag  CURRENCY DEFAULT 0,  -- a quantity: may have decimals
  PRIMARY KEY (Dno, EigCode, Eda)
);
-- The estimate lines of one customer (open lines to take over).
CREATE INDEX Mtd_Tor ON Mtd (TorCode);

CREATE TABLE Dcd (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Kubun    INTEGER,
  Hizuke   TEXT,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  IriSuu   CURRENCY,
  TniCode  INTEGER,
  Suu      CURRENCY,
  STanka   CURRENCY,
  SGaku    CURRENCY,
  UTanka   CURRENCY,
  UGaku    CURRENCY,
  TorCode  INTEGER,
  ZeiGaku  CURRENCY,
  ZeiFlag  INTEGER,
  EigCode  INTEGER NOT NULL,
  Getudo   INTEGER,
  ThiFlag  CURRENCY DEFAULT 0,  -- a quantity: may have decimals
  PRIMARY KEY (Dno, EigCode, Eda)
);
-- The order lines of one customer (outstanding orders).
CREATE INDEX Dcd_Tor ON Dcd (TorCode);

CREATE TABLE Dhd (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Kubun    INTEGER,
  Hizuke   TEXT,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  IriSuu   CURRENCY,
  TniCode  INTEGER,
  Suu      CURRENCY,
  STanka   CURRENCY,
  SGaku    CURRENCY,
  UTanka   CURRENCY,
  UGaku    CURRENCY,
  SirCode  INTEGER,
  ZeiGaku  CURRENCY,
  ZeiFlag  INTEGER,
  EigCode  INTEGER NOT NULL,
  Getudo   INTEGER,
  ThiFlag  CURRENCY DEFAULT 0,  -- a quantity: may have decimals
  PRIMARY KEY (Dno, EigCode, Eda)
);
-- The order lines of one supplier (outstanding orders).
CREATE INDEX Dhd_Sir ON Dhd (SirCode);

-- Line remarks of sales, purchases and estimates.
CREATE TABLE DudB (Dno INTEGER NOT NULL, Eda INTEGER NOT NULL, EigCode INTEGER NOT NULL, Bikou TEXT,
                   PRIMARY KEY (Dno, EigCode, Eda));
CREATE TABLE DsdB (Dno INTEGER NOT NULL, Eda INTEGER NOT NULL, EigCode INTEGER NOT NULL, Bikou TEXT,
                   PRIMARY KEY (Dno, EigCode, Eda));
CREATE TABLE MtdB (Dno INTEGER NOT NULL, Eda INTEGER NOT NULL, EigCode INTEGER NOT NULL, Bikou TEXT,
                   PRIMARY KEY (Dno, EigCode, Eda));

-- Name and address of a slip's one-time partner (partner code -1), per
-- slip kind (Kind: Dur, Mit, Dcr in TempTor; Dsr, Dhr in TempSir), so a
-- sales slip and an estimate of the same number keep their own names.
CREATE TABLE TempTor (Kind TEXT NOT NULL, Dno INTEGER NOT NULL, Namae TEXT, Addr1 TEXT, Addr2 TEXT,
                      Keisho TEXT, EigCode INTEGER NOT NULL, PRIMARY KEY (Kind, Dno, EigCode));
CREATE TABLE TempSir (Kind TEXT NOT NULL, Dno INTEGER NOT NULL, Namae TEXT, Addr1 TEXT, Addr2 TEXT,
                      Keisho TEXT, EigCode INTEGER NOT NULL, PRIMARY KEY (Kind, Dno, EigCode));

-- Slips of the running interim-invoice period: 101 sales, 201 receipts.
CREATE TABLE TempDud (Class INTEGER NOT NULL, Dno INTEGER NOT NULL, EigCode INTEGER NOT NULL,
                      PRIMARY KEY (Class, Dno, EigCode));

-- Receipts (Dny) and payments (Dsh): one row per slip line. Kubun is the
-- payment kind 1 cash to 6 adjustment; Eda -1 reserves a number while a
-- stored slip is saved again.
CREATE TABLE Dny (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  TbnCode  INTEGER,
  TorCode  INTEGER,
  NouCode  INTEGER,
  Kubun    INTEGER,
  Nnaiyo   TEXT,
  NGaku    CURRENCY,
  NNo      INTEGER,
  Getudo   INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (EigCode, Dno, Eda)
);
CREATE INDEX Dny_Tor ON Dny (TorCode, Getudo);

CREATE TABLE Dsh (
  Dno      INTEGER NOT NULL,
  Eda      INTEGER NOT NULL,
  Hizuke   TEXT,
  TanCode  INTEGER,
  SbnCode  INTEGER,
  SirCode  INTEGER,
  Kubun    INTEGER,
  Snaiyo   TEXT,
  sGaku    CURRENCY,
  SNo      INTEGER,
  Getudo   INTEGER,
  EigCode  INTEGER NOT NULL,
  PRIMARY KEY (EigCode, Dno, Eda)
);
CREATE INDEX Dsh_Sir ON Dsh (SirCode, Getudo);
