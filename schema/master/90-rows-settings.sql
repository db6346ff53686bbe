-- The settings rows a new installation starts with. Every other setting
-- keeps its default while its row is missing; the settings editor adds
-- rows as they are changed. Holding rows here also makes the master
-- database the settings source, so the settings database is not needed.
INSERT INTO zSysFunc (Code, Contents) VALUES (1, '1');      -- ScreenScale
INSERT INTO zSysFunc (Code, Contents) VALUES (3061, '15');  -- SlipLineCount
