-- Indexes of the ledgers, balance lists and the twelve-month view: one
-- partner's lines of a month, the products of a department group, the
-- month rows of every partner.
CREATE INDEX Dud_TorMonth ON Dud (TorCode, Getudo);
CREATE INDEX Dsd_SirMonth ON Dsd (SirCode, Getudo);
CREATE INDEX Thi_Group ON Thi (BgrCode, BumCode);
CREATE INDEX TtoD_Month ON TtoD (Getudo);
CREATE INDEX TsiD_Month ON TsiD (Getudo);
