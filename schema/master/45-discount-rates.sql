-- Monthly discount rates per customer: Nebikiritu percent of the month's
-- sales (month code Getudo) become the customer's discount slip.

CREATE TABLE BBK (
  Getudo     INTEGER NOT NULL,
  TorCode    INTEGER NOT NULL,
  Nebikiritu CURRENCY DEFAULT 0,
  PRIMARY KEY (Getudo, TorCode)
);
