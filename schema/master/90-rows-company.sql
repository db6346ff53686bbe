-- The rows a new installation starts with. The first-run set-up fills in
-- the company's own name and fiscal period.

INSERT INTO Com (Kaisya, Tenmei, Ryaku, Tel, Fax, Yubin, Addr1, Addr2, sTuki, Ki, SKai, EKai,
                 Sime, sDate, Zeituuchi, HsuType, Hsu, Hiz, Kake1, Kake2, Kake3, Kake4, Kake5, Zeiritu,
                 Bank1, Bank2, Bank3, Bank4, Mise1, Mise2, Mise3, Mise4,
                 shurui1, shurui2, shurui3, shurui4, koza1, koza2, koza3, koza4)
VALUES (' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 4, 1, '20260401', '20270331',
        99, 99, 1, 1, 1, 1, 100, 90, 80, 70, 60, 8,
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0, 0, 0, 0, ' ', ' ', ' ', ' ');

-- The consumption-tax change: 8% up to and including 2019-09-30, 10% after.
INSERT INTO UserOP (Code, contents) VALUES (725, '20190930');
INSERT INTO UserOP (Code, contents) VALUES (726, '10');
