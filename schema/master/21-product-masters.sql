-- Alternate product codes and product pictures.

-- A number of up to 8 digits that slip entry accepts as "*" + number in
-- place of the product code it stands for (stored form).
CREATE TABLE HinX (
  Code    INTEGER PRIMARY KEY,
  HinCode TEXT NOT NULL
);

-- Up to three pictures of a product size, each "folder,file name".
CREATE TABLE Pic (
  HinCode    TEXT NOT NULL,
  SizCode    TEXT NOT NULL,
  LeftPath   TEXT,
  CenterPath TEXT,
  RightPath  TEXT,
  PRIMARY KEY (HinCode, SizCode)
);
