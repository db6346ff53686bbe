-- Sales (DudR) and purchase (DsdR) lines left by another program, one row
-- per slip line with the header values of its slip, waiting for the
-- receiving run ("データ受信") to turn them into slips.
--
-- What the writing program must deliver:
--   * one row per line, Flag 0, in the working fiscal year's slip file;
--   * EigCode of an existing office, TorCode (DudR) or SirCode (DsdR) of
--     an existing customer or supplier, Hizuke as yyyy-mm-dd;
--   * HinCode and SizCode of 1 to 13 characters, digit-only codes
--     zero-padded to 13 as the masters store them (unpadded ones are
--     padded by the run);
--   * KubunD 0 sale, 1 return, 2 discount, 3 expense; ZeiFlag 0 (take the
--     product's tax kind and compute the tax) or 1-4 with its ZeiGaku;
--   * UTanka/UGaku (sales) or STanka/SGaku (purchases) and Suu as numbers
--     of at most four decimals, codes and kinds as whole numbers (a row
--     with more decimals, or a code with a fraction, is refused, never
--     rounded);
--   * texts as text (no bytes, no control characters); names longer than
--     the slip's fields are cut to them (HinNamae 30 bytes of CP932, 50
--     with long product names, SizNamae 20, Tekiyo 32);
--     a HinNamae beginning with "?" takes the product master's name;
--   * no rows while a receiving run is under way.
-- Figures and codes are NUMERIC, so that every digit written is kept on
-- either engine until the run reads it (a server would round a fixed
-- decimal or a whole-number column on the way in).
-- RowNo numbers the rows in the order they were written; the writing
-- program leaves it out and the database gives it.
-- Flag: 0 waiting, 1 product or size master missing, 2 outside the
-- working fiscal year, 3 no valid line (the run lists the reason). Every
-- run ends with all flags back at 0; refused rows stay for a later run.
CREATE TABLE DudR (
  RowNo    INTEGER PRIMARY KEY AUTOINCREMENT,
  EigCode  NUMERIC,
  Hizuke   TEXT,
  TorCode  NUMERIC,
  Tekiyo   TEXT,
  SNo      NUMERIC,
  Kubun    NUMERIC,
  NouCode  NUMERIC,
  TakCode  NUMERIC,
  Koguchi  NUMERIC,
  Point    NUMERIC,
  HinCode  TEXT,
  SizCode  TEXT,
  KubunD   NUMERIC,
  HinNamae TEXT,
  SizNamae TEXT,
  IriSuu   NUMERIC,
  TniCode  NUMERIC,
  Suu      NUMERIC,
  UTanka   NUMERIC,
  UGaku    NUMERIC,
  ZeiFlag  NUMERIC,
  ZeiGaku  NUMERIC,
  Flag     INTEGER DEFAULT 0
);

CREATE TABLE DsdR (
  RowNo    INTEGER PRIMARY KEY AUTOINCREMENT,
  EigCode  NUMERIC,
  Hizuke   TEXT,
  SirCode  NUMERIC,
  Tekiyo   TEXT,
  SNo      NUMERIC,
  Kubun    NUMERIC,
  HinCode  TEXT,
  SizCode  TEXT,
  KubunD   NUMERIC,
  HinNamae TEXT,
  SizNamae TEXT,
  IriSuu   NUMERIC,
  TniCode  NUMERIC,
  Suu      NUMERIC,
  STanka   NUMERIC,
  SGaku    NUMERIC,
  ZeiFlag  NUMERIC,
  ZeiGaku  NUMERIC,
  Flag     INTEGER DEFAULT 0
);

-- Product and size masters a receiving run found missing, queued here with
-- its slips in this file's transaction and made in the master file
-- afterwards; the next run makes what a cut left behind. Run names the
-- run, Seq keeps its order; ZeiFlag is the new products' tax kind. Empty
-- between runs.
CREATE TABLE ReceivedMasters (
  Run      TEXT,
  Seq      INTEGER,
  HinCode  TEXT,
  HinNamae TEXT,
  SizCode  TEXT,
  SizNamae TEXT,
  ZeiFlag  INTEGER
);
