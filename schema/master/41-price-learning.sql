-- The ledger runs whose queued lines (PriceLearnQueue of the slip file)
-- Tka and Ska have learned: written with the prices in one transaction,
-- so that a queue left behind by a cut is never learned twice.
CREATE TABLE PriceLearnDone (
  Run TEXT PRIMARY KEY
);
