-- Indexes of the purchase and sales histories: one partner's lines of an
-- office, newest first, without reading the other partners' lines.
CREATE INDEX Dud_TorDay ON Dud (TorCode, EigCode, Hizuke);
CREATE INDEX Dsd_SirDay ON Dsd (SirCode, EigCode, Hizuke);
