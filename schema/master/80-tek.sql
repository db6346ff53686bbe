-- The remark text printed at the foot of invoices: the first row only.
CREATE TABLE IF NOT EXISTS Tek (
  Tekiyo TEXT
);
