-- One row per save of a slip, under a token of the save's own, holding
-- the number the slip was stored under: a workstation that lost its
-- connection to the server at a commit looks its token up to learn
-- whether the slip was stored. Station is the workstation's connection;
-- its next save drops its earlier rows.
CREATE TABLE SaveToken (
  Token    TEXT NOT NULL PRIMARY KEY,
  Station  TEXT NOT NULL,
  Kind     TEXT NOT NULL,
  Dno      INTEGER NOT NULL,
  EigCode  INTEGER NOT NULL
);
