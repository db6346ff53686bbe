-- Sales offices with their slip counters: a table of each fiscal year's
-- slip file, so every year has its own counters.

CREATE TABLE Eig (
  Code     INTEGER PRIMARY KEY,
  kana     TEXT,
  Namae    TEXT,
  Ryaku    TEXT,
  Tel      TEXT,
  Fax      TEXT,
  Yubin    TEXT,
  Addr1    TEXT,
  Addr2    TEXT,
  DurNo    INTEGER DEFAULT 1,
  DsrNo    INTEGER DEFAULT 1,
  MitNo    INTEGER DEFAULT 1,
  DcrNo    INTEGER DEFAULT 1,
  DhrNo    INTEGER DEFAULT 1,
  DshNo    INTEGER DEFAULT 1,
  DnyNo    INTEGER DEFAULT 1,
  SeikyuNo INTEGER DEFAULT 1
);
