-- The fallback settings rows, the same as a new master database holds.
INSERT INTO zSysFunc (Code, Contents) VALUES (1, '1');      -- ScreenScale
INSERT INTO zSysFunc (Code, Contents) VALUES (3061, '15');  -- SlipLineCount
