-- The installation's menu: one settings row per title, codes 20001 and up
-- in the order the titles stand on the screen. The first character is the
-- category (0 日次業務, 1 月次業務, 2 事後処理, 3 商品,ﾏｽﾀｰ, 4 得意先, 5 仕入先,
-- 6 その他), the rest the title as the menu's dispatcher knows it. The two
-- history titles and the customers' product codes are added by their
-- settings (HistoryMenus, SlipLayout 8) and stand in no row.

-- 日次業務
INSERT INTO zSysFunc (Code, Contents) VALUES (20001, '0見積伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20002, '0注文伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20003, '0発注伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20004, '0仕入伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20005, '0売上伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20006, '0入金伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20007, '0支払伝票処理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20008, '0注文書発行');
INSERT INTO zSysFunc (Code, Contents) VALUES (20009, '0日報リスト');
INSERT INTO zSysFunc (Code, Contents) VALUES (20010, '0得意先別未納品一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20011, '0仕入先別未入荷一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20012, '0日次在庫一覧表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20013, '0日次確定');

-- 月次業務
INSERT INTO zSysFunc (Code, Contents) VALUES (20014, '1請求書 発行');
INSERT INTO zSysFunc (Code, Contents) VALUES (20015, '1請求書 印字');
INSERT INTO zSysFunc (Code, Contents) VALUES (20016, '1請求一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20017, '1月次更新');
INSERT INTO zSysFunc (Code, Contents) VALUES (20018, '1得意先元帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20019, '1売掛残高一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20020, '1内訳売掛残高一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20021, '1仕入先元帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20022, '1買掛残高一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20023, '1振込依頼書');
INSERT INTO zSysFunc (Code, Contents) VALUES (20024, '1商品別売上集計');
INSERT INTO zSysFunc (Code, Contents) VALUES (20025, '1商品別仕入集計');
INSERT INTO zSysFunc (Code, Contents) VALUES (20026, '1担当者別売上');
INSERT INTO zSysFunc (Code, Contents) VALUES (20027, '1売上明細表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20028, '1仕入明細表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20029, '1部門別売上');
INSERT INTO zSysFunc (Code, Contents) VALUES (20030, '1在庫一覧表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20031, '1在庫棚卸入力');
INSERT INTO zSysFunc (Code, Contents) VALUES (20032, '1単品棚卸入力');
INSERT INTO zSysFunc (Code, Contents) VALUES (20033, '1適正在庫');
INSERT INTO zSysFunc (Code, Contents) VALUES (20034, '1酒税報告');
INSERT INTO zSysFunc (Code, Contents) VALUES (20035, '1会計売掛残高一覧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20036, '1会計売掛台帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20037, '1会計繰越');
INSERT INTO zSysFunc (Code, Contents) VALUES (20038, '1弥生会計');

-- 事後処理
INSERT INTO zSysFunc (Code, Contents) VALUES (20039, '2対象年度変更');
INSERT INTO zSysFunc (Code, Contents) VALUES (20040, '2年次更新');
INSERT INTO zSysFunc (Code, Contents) VALUES (20041, '2データ復旧');
INSERT INTO zSysFunc (Code, Contents) VALUES (20042, '2データ受信');
INSERT INTO zSysFunc (Code, Contents) VALUES (20043, '2データ最適化');
INSERT INTO zSysFunc (Code, Contents) VALUES (20044, '2バックアップ');
INSERT INTO zSysFunc (Code, Contents) VALUES (20045, '2伝票番号');
INSERT INTO zSysFunc (Code, Contents) VALUES (20046, '2仕入歴、販売歴');

-- 商品,ﾏｽﾀｰ
INSERT INTO zSysFunc (Code, Contents) VALUES (20047, '3商品');
INSERT INTO zSysFunc (Code, Contents) VALUES (20048, '3セット商品');
INSERT INTO zSysFunc (Code, Contents) VALUES (20049, '3部材管理');
INSERT INTO zSysFunc (Code, Contents) VALUES (20050, '3ｵﾘｼﾞﾅﾙｺｰﾄﾞ');
INSERT INTO zSysFunc (Code, Contents) VALUES (20051, '3商品写真');
INSERT INTO zSysFunc (Code, Contents) VALUES (20052, '3メーカー');
INSERT INTO zSysFunc (Code, Contents) VALUES (20053, '3部門グループ');
INSERT INTO zSysFunc (Code, Contents) VALUES (20054, '3部門');
INSERT INTO zSysFunc (Code, Contents) VALUES (20055, '3大分類');
INSERT INTO zSysFunc (Code, Contents) VALUES (20056, '3中分類');
INSERT INTO zSysFunc (Code, Contents) VALUES (20057, '3小分類');
INSERT INTO zSysFunc (Code, Contents) VALUES (20058, '3単位');
INSERT INTO zSysFunc (Code, Contents) VALUES (20059, '3棚番１');
INSERT INTO zSysFunc (Code, Contents) VALUES (20060, '3棚番２');
INSERT INTO zSysFunc (Code, Contents) VALUES (20061, '3商品台帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20062, '3商品別価格表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20063, '3標準仕入価格');
INSERT INTO zSysFunc (Code, Contents) VALUES (20064, '3粗利表示');

-- 得意先
INSERT INTO zSysFunc (Code, Contents) VALUES (20065, '4得意先');
INSERT INTO zSysFunc (Code, Contents) VALUES (20066, '4得意先分類');
INSERT INTO zSysFunc (Code, Contents) VALUES (20067, '4納入先');
INSERT INTO zSysFunc (Code, Contents) VALUES (20068, '4地区');
INSERT INTO zSysFunc (Code, Contents) VALUES (20069, '4得意先別単価');
INSERT INTO zSysFunc (Code, Contents) VALUES (20070, '4顧客別価格表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20071, '4ランク別価格表');
INSERT INTO zSysFunc (Code, Contents) VALUES (20072, '4売上ランク');
INSERT INTO zSysFunc (Code, Contents) VALUES (20073, '4得意先台帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20074, '4得意先別注文明細');
INSERT INTO zSysFunc (Code, Contents) VALUES (20075, '4宛名発行');
INSERT INTO zSysFunc (Code, Contents) VALUES (20076, '4分引率設定');
INSERT INTO zSysFunc (Code, Contents) VALUES (20077, '4分引伝票作成');

-- 仕入先
INSERT INTO zSysFunc (Code, Contents) VALUES (20078, '5仕入先');
INSERT INTO zSysFunc (Code, Contents) VALUES (20079, '5仕入先別分類');
INSERT INTO zSysFunc (Code, Contents) VALUES (20080, '5仕入先別単価');
INSERT INTO zSysFunc (Code, Contents) VALUES (20081, '5仕入先台帳');
INSERT INTO zSysFunc (Code, Contents) VALUES (20082, '5仕入先別発注明細');

-- その他
INSERT INTO zSysFunc (Code, Contents) VALUES (20083, '6会社');
INSERT INTO zSysFunc (Code, Contents) VALUES (20084, '6営業所');
INSERT INTO zSysFunc (Code, Contents) VALUES (20085, '6担当者');
INSERT INTO zSysFunc (Code, Contents) VALUES (20086, '6地位');
INSERT INTO zSysFunc (Code, Contents) VALUES (20087, '6宅配');
INSERT INTO zSysFunc (Code, Contents) VALUES (20088, '6摘要');
INSERT INTO zSysFunc (Code, Contents) VALUES (20089, '6画面スケール');
INSERT INTO zSysFunc (Code, Contents) VALUES (20090, '6パスワード');
INSERT INTO zSysFunc (Code, Contents) VALUES (20091, '6オプション');
INSERT INTO zSysFunc (Code, Contents) VALUES (20092, '6マスター２エクセル');
INSERT INTO zSysFunc (Code, Contents) VALUES (20093, '6マスターツール');
INSERT INTO zSysFunc (Code, Contents) VALUES (20094, '6マスター変換');
INSERT INTO zSysFunc (Code, Contents) VALUES (20095, '6サブメニュー');
INSERT INTO zSysFunc (Code, Contents) VALUES (20096, '6ＳＱＬ');
