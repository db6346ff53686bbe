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
