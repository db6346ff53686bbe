-- Customers, suppliers, delivery destinations and the small code tables
-- partners refer to. Code -1 is the standard one-time partner.

CREATE TABLE Tor (
  Code       INTEGER PRIMARY KEY,
  TbnCode    INTEGER,
  Kana       TEXT,
  Namae      TEXT,
  Tenmei     TEXT,
  Ryaku      TEXT,
  ChiCode    INTEGER,
  Ttantou    TEXT,
  KeishoCode INTEGER,   -- 1 様, 2 御中
  Tel        TEXT,
  Fax        TEXT,
  Yubin      TEXT,
  Addr1      TEXT,
  Addr2      TEXT,
  TanCode    INTEGER,
  RCode      INTEGER,
  Zeituuchi  INTEGER,   -- 1 per invoice, 2 per delivery note, 3 per line, 4 exempt
  HsuType    INTEGER,   -- rounding unit: 1 yen, 2 ten, 3 hundred, 4 thousand
  Hsu        INTEGER,   -- rounding mode: 1 truncate, 2 half, 3 up
  Sime       INTEGER,   -- closing day, 99 = month end
  Shicode    INTEGER,
  KTuki      INTEGER,
  KHi        INTEGER,
  UMax       CURRENCY,
  CkuCode    INTEGER,
  seikyu     INTEGER,
  BankCode   INTEGER
);
CREATE INDEX Tor_Kana ON Tor (Kana);
CREATE INDEX Tor_Sime ON Tor (Sime);

CREATE TABLE Sir (
  Code       INTEGER PRIMARY KEY,
  SbnCode    INTEGER,
  Kana       TEXT,
  Namae      TEXT,
  Tenmei     TEXT,
  Ryaku      TEXT,
  ChiCode    INTEGER,
  sTantou    TEXT,
  KeishoCode INTEGER,
  Tel        TEXT,
  Fax        TEXT,
  Yubin      TEXT,
  Addr1      TEXT,
  Addr2      TEXT,
  Zeituuchi  INTEGER,
  HsuType    INTEGER,
  Hsu        INTEGER,
  SimeFlag   INTEGER,   -- 2: the supplier's own closing day applies
  Sime       INTEGER,
  Shicode    INTEGER,
  Bank       TEXT,
  Mise       TEXT,
  Shurui     INTEGER,
  Koza       TEXT,
  BKana      TEXT,
  FCode      INTEGER,
  aCode      INTEGER,
  Tesuryo    INTEGER,
  Saito      INTEGER,
  TanCode    INTEGER,
  CkuCode    INTEGER,
  Shiharai   INTEGER
);
CREATE INDEX Sir_Kana ON Sir (Kana);

CREATE TABLE Nou (
  TorCode    INTEGER NOT NULL,
  Code       INTEGER NOT NULL,
  Kana       TEXT,
  Namae      TEXT,
  Ryaku      TEXT,
  Tenmei     TEXT,
  ChiCode    INTEGER,
  Ntantou    TEXT,
  KeishoCode INTEGER,
  Yubin      TEXT,
  Addr1      TEXT,
  Addr2      TEXT,
  Tel        TEXT,
  Fax        TEXT,
  SeiFlag    INTEGER,   -- 1 billed with the customer, 2 billed separately
  CkuCode    INTEGER,
  PRIMARY KEY (TorCode, Code)
);

-- The small code tables: units, shelves, customer and supplier classes,
-- districts and titles.
CREATE TABLE Tni (Code INTEGER PRIMARY KEY, Namae TEXT);
CREATE INDEX Tni_Namae ON Tni (Namae);
CREATE TABLE Tn1 (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);
CREATE TABLE Tn2 (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);
CREATE TABLE Tbn (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);
CREATE TABLE Sbn (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);
CREATE TABLE Cku (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);
CREATE TABLE Chi (Code INTEGER PRIMARY KEY, Kana TEXT, Namae TEXT, Ryaku TEXT);

-- The invoice remark (one row).
CREATE TABLE Tek (Tekiyo TEXT);

-- Couriers named on sales slips, estimates and customer orders (TakCode).
CREATE TABLE Tak (
  Code    INTEGER PRIMARY KEY,
  Kana    TEXT,
  Namae   TEXT,
  Ryaku   TEXT,
  Tel     TEXT,   -- pick-up requests
  ToiTel  TEXT,   -- inquiries
  Yubin   TEXT,
  Addr1   TEXT,
  Addr2   TEXT
);

-- Staff in charge of slips, customers and suppliers (TanCode).
CREATE TABLE Tan (
  Code     INTEGER PRIMARY KEY,
  Kana     TEXT,
  Namae    TEXT,
  Ryaku    TEXT,
  TanLevel INTEGER
);
