/*
 * Turns a paper number into the text shown for it, by direct lookup in a fixed table. The table
 * holds no numbers of its own: a name belongs to a paper only through its position, so paper n is
 * read from index n - 1. The count is taken from the table at compile time and serves as the upper
 * bound of the lookup.
 */
#include "print/PaperNames.h"

namespace zv::print {

namespace {

// Slots 1 to 118, by paper number.
const char *const Names[] = {
    "レター、8 1/2 x 11 in",                     // 1
    "レター スモール、8 1/2 x 11 in",
    "タブロイド、11 x 17 in",
    "レジャー、17 x 11 in",
    "リーガル、8 1/2 x 14 in",                   // 5
    "ステートメント、5 1/2 x 8 1/2 in",
    "エグゼクティブ、7 1/4 x 10 1/2 in",
    "A3、297 x 420 mm",
    "A4、210 x 297 mm",
    "A4 スモール、210 x 297 mm",                 // 10
    "A5、148 x 210 mm",
    "B4 (JIS)、257 x 364 mm",
    "B5、182 x 257 mm",
    "フォリオ、8 1/2 x 13 in",
    "クォート、215 x 275 mm",                    // 15
    "10 x 14 in",
    "11 x 17 in",
    "ノート、8 1/2 x 11 in",
    "封筒 #9、3 7/8 x 8 7/8 in",
    "封筒 #10、4 1/8 x 9 1/2 in",                // 20
    "封筒 #11、4 1/2 x 10 3/8 in",
    "封筒 #12、4 3/4 x 11 in",
    "封筒 #14、5 x 11 1/2 in",
    "C サイズ シート",
    "D サイズ シート",                           // 25
    "E サイズ シート",
    "封筒 DL、110 x 220 mm",
    "封筒 C5、162 x 229 mm",
    "封筒 C3、324 x 458 mm",
    "封筒 C4、229 x 324 mm",                     // 30
    "封筒 C6、114 x 162 mm",
    "封筒 C65、114 x 229 mm",
    "封筒 B4、250 x 353 mm",
    "封筒 B5、176 x 250 mm",
    "封筒 B6、176 x 125 mm",                     // 35
    "封筒、110 x 230 mm",
    "封筒 モナーク、3 7/8 x 7 1/2 in",
    "封筒 6 3/4、3 5/8 x 6 1/2 in",
    "US 標準ファンフォールド、14 7/8 x 11 in",
    "ドイツ標準ファンフォールド、8 1/2 x 12 in", // 40
    "ドイツ リーガル ファンフォールド、8 1/2 x 13 in",
    "B4 (ISO)、250 x 353 mm",
    "はがき 100 x 148",
    "9 x 11 in",
    "10 x 11 in",                                // 45
    "15 x 11 in",
    "封筒 招待状、220 x 220 mm",
    "RESERVED--DO NOT USE",
    "RESERVED--DO NOT USE",
    "レター エクストラ、9 1/2 x 12 in",          // 50
    "リーガル エクストラ、9 1/2 x 15 in",
    "タブロイド エクストラ、11.69 x 18 in",
    "A4 エクストラ、9.27 x 12.69 in",
    "レター 横、8 1/2 x 11 in",
    "A4 横、210 x 297 mm",                       // 55
    "レター エクストラ 横、9 1/2 x 12 in",
    "スーパー A/A4、227 x 356 mm",
    "スーパー B/A3、305 x 487 mm",
    "レター プラス、8 1/2 x 12.69 in",
    "A4 プラス、210 x 330 mm",                   // 60
    "A5 横、148 x 210 mm",
    "B5 (JIS) 横、182 x 257 mm",
    "A3 エクストラ、322 x 445 mm",
    "A5 エクストラ、174 x 235 mm",
    "B5 (ISO) エクストラ、201 x 276 mm",         // 65
    "A2、420 x 594 mm",
    "A3 横、297 x 420 mm",
    "A3 エクストラ 横、322 x 445 mm",
    "往復はがき　200 x 148 mm",
    "A6 105 x 148",                              // 70
    "角形２号 240 x 332",
    "角形３号 216 x 277",
    "長形３号 120 x 235",
    "長形４号 90 x 205",
    "レター 回転、11 x 8 1/2 in",                // 75
    "A3 回転、420 x 297 mm",
    "A4 回転、297 x 210 mm",
    "A5 回転、210 x 148 mm",
    "B4 (JIS) 回転、364 x 257 mm",
    "B5 (JIS) 回転、257 x 182 mm",               // 80
    "はがき 回転 148 x 100",
    "往復はがき 回転 148 x 200",
    "A6 回転 148 x 105",
    "角形２号 回転 332 x 240",
    "角形３号 回転 277 x 216",                   // 85
    "長形３号 回転 235 x 120",
    "長形４号 回転 205 x 90",
    "B6 (JIS)、128 x 182 mm",
    "B6 (JIS) 回転、182 x 128 mm",
    "12 x 11 in",                                // 90
    "洋形４号 105 x 235",
    "洋形４号 回転 235 x 105",
    "PRC 16K、146 x 215 mm",
    "PRC 32K、97 x 151 mm",
    "PRC 32K (大)、97 x 151 mm",                 // 95
    "PRC 封筒 #1、102 x 165 mm",
    "PRC 封筒 #2、102 x 176 mm",
    "PRC 封筒 #3、125 x 176 mm",
    "PRC 封筒 #4、110 x 208 mm",
    "PRC 封筒 #5、110 x 220 mm",                 // 100
    "PRC 封筒 #6、120 x 230 mm",
    "PRC 封筒 #7、160 x 230 mm",
    "PRC 封筒 #8、120 x 309 mm",
    "PRC 封筒 #9、229 x 324 mm",
    "PRC 封筒 #10、324 x 458 mm",                // 105
    "PRC 16K 回転、215 x 146 mm",
    "PRC 32K 回転、151 x 97 mm",
    "PRC 32K (大) 回転、151 x 97 mm",
    "PRC 封筒 #1 回転、165 x 102 mm",
    "PRC 封筒 #2 回転、176 x 102 mm",            // 110
    "PRC 封筒 #3 回転、176 x 125 mm",
    "PRC 封筒 #4 回転、208 x 110 mm",
    "PRC 封筒 #5 回転、220 x 110 mm",
    "PRC 封筒 #6 回転、230 x 120 mm",
    "PRC 封筒 #7 回転、230 x 160 mm",            // 115
    "PRC 封筒 #8 回転、309 x 120 mm",
    "PRC 封筒 #9 回転、324 x 229 mm",
    "PRC 封筒 #10 回転、458 x 324 mm",           // 118
};

// The bytes of the whole array over those of one pointer give the number of entries, so the bound
// in paperName follows the table.
constexpr int NamedPapers = int(sizeof(Names) / sizeof(Names[0]));
// Stops the build when an entry is dropped or added, or when a missing comma joins two
// neighbouring literals into one, since the names after it would then move to wrong numbers. Two
// names that have changed places still pass.
static_assert(NamedPapers == 118);

}  // namespace

QString paperName(int paper) {
    // Must come before the range check, which would answer 256 and above with an empty string as
    // well.
    if (paper >= 256) return QStringLiteral("ユーザ定義");
    // Zero and negative numbers end here too: 0 would give index -1, and 119 would give 118, one
    // past the last entry.
    if (paper < 1 || paper > NamedPapers) return QString();
    // Paper 8 reads index 7, the A3 entry. The literals are narrow strings, so their bytes must be
    // UTF-8 for the Japanese to come out right. Papers 48 and 49 return their reserved text like
    // any other name.
    return QString::fromUtf8(Names[paper - 1]);
}

}  // namespace zv::print
