-- What a ledger run's lines teach the remembered prices (Tka, Ska of the
-- master file), queued with the postings in this file's transaction and
-- learned by the masters afterwards: one row per run, side (Sales 1 for
-- customers, 0 for suppliers), partner, product and size. Cnt is the
-- number of lines, Hi the highest positive price, Lo the lowest (of a
-- supplier's group only: a customer's price learns the highest),
-- FirstPrice and FirstZei the price and tax kind of the group's first
-- line. Empty between runs.
CREATE TABLE PriceLearnQueue (
  Run        TEXT,
  Sales      INTEGER,
  P          INTEGER,
  HinCode    TEXT,
  SizCode    TEXT,
  Cnt        INTEGER,
  Hi         NUMERIC,
  Lo         NUMERIC,
  FirstPrice NUMERIC,
  FirstZei   INTEGER
);
