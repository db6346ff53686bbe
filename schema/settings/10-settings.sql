-- The workstation's settings database: the fallback store of the
-- settings rows when the master database holds none.

CREATE TABLE zSysFunc (
  Code     INTEGER PRIMARY KEY,
  Contents TEXT
);
