-- Postal codes: Zip for codes of up to five digits, Zip7 for seven-digit
-- codes (the number without its leading zeros). A code may have several
-- rows.

CREATE TABLE Zip (
  Code INTEGER NOT NULL,
  Addr TEXT
);
CREATE INDEX Zip_Code ON Zip (Code);

CREATE TABLE Zip7 (
  Code INTEGER NOT NULL,
  Addr TEXT
);
CREATE INDEX Zip7_Code ON Zip7 (Code);
