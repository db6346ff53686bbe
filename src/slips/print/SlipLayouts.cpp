// The markup delivery notes as tables, one description per layout number,
// on one drawer (MarkupSlipLayout): the print area, the header texts with
// the values they show (SlipHeaderTexts.h), the line columns with theirs
// (LineValue), the page end's figures and a form's own rules.

#include "slips/print/SlipLayoutDesign.h"

#include "print/PrintCatalogue.h"
#include "slips/print/SlipHeaderTexts.h"
#include "slips/print/Slip_prn.h"

#include <QStringList>

namespace zv::slipprint {

namespace {

using namespace headertexts;
using enum LineValue;

// B4 landscape, the sheet of the dot printers' continuous forms.
constexpr LayoutPaper B4Landscape{12, LayoutPaper::Landscape};

std::vector<HeaderText> joined(std::vector<HeaderText> a, const std::vector<HeaderText> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Layout 0's addressee, slip number, date and staff; layouts 7 and 9
// print them at the same places. The date stands clear of a name line
// that runs on over it.
const std::vector<HeaderText> standardHeader = {
    {10, 720, 540, zip},          {12, 720, 1080, addr1},         {12, 720, 1560, addr2},
    {12, 720, 2040, nameLine},    {12, 720, 2280, contactLine},   {11, 6480, 1260, slipNumber, "No."},
    {9, 6000, 2300, dateText},    {9, 7200, 2700, staff},
};

// Layout 0's columns; layouts 7 and 9 change a few.
std::vector<ColumnDesign> standardColumns(const ColumnDesign &name, const ColumnDesign &size, const ColumnDesign &fifth,
                                        LineValue unit = UnitName) {
    return {{KindNumber, "N", "00", false, 9, 160, 0},
            {ProductCode, "S", "13", false, 9, 480, 0},
            name,
            {SizeCode, "S", "13", false, 9, 480, 240},
            size,
            fifth,
            {"Suu", "N", "###,###", false, 11, 7560, 0},
            {unit, "S", "2", false, 9, 8480, 0},
            {"UTanka", "N", "#,###,##0.00", false, 11, 9120, 0},
            {"UGaku", "N", "###,###,##0", true, 12, 10800, 0},
            {LineTax, "N", "###,###,###", true, 12, 10800, 240}};
}

// ---- layout 0, the standard delivery note: an area of 13800 x 8400
// twips drawn for A4 landscape, seven lines a page at a pitch of 480, each
// line in two rows (codes and product name above, size, maker or list
// price and line tax below). Every page repeats the header and ends with
// the page's amounts, the page's line taxes (tax per line only), the
// running amount and, on the last page, the slip's tax (not when tax is
// noticed per invoice).
const LayoutDesign layout0{
    .number = 0,
    .width = 13800,
    .height = 8400,
    // The maker's name or list price clear of the product's name above it.
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 2160, 0}, {"SizNamae", "S", "30", false, 12, 2160, 240},
                               {MakerOrListPrice, "S", "20", false, 9, 6240, 260}),
    .header = joined(standardHeader, {{16, 8880, 1500, issuerName},
                                      {11, 8400, 1980, issuerZip, "〒"},
                                      {11, 9600, 1980, issuerAddr1},
                                      {11, 9600, 2220, issuerAddr2},
                                      {11, 9840, 2460, issuerTel, "Phone: "},
                                      {11, 9840, 2700, issuerFax, "F a x: "},
                                      {12, 1440, 7020, remark},
                                      {9, 7680, 7080, courier},
                                      {9, 7860, 7320, parcels}}),
    .readsIssuer = true,
    .logoFlags = "False,True",
    .logoX = 8880,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 7,
    .pageEnd = {{10800, 6760, PageFigure::PageAmount},
                {10800, 7000, PageFigure::PageLineTax},
                {10800, 7240, PageFigure::RunningAmount},
                {10800, 7480, PageFigure::SlipTax, true}},
};

// ---- layout 1
const LayoutDesign layout1{
    .number = 1,
    .width = 14880,
    .height = 8880,
    .columns = {{Blank, "S", "1", false, 9, 600, 0},
                {ProductCode, "S", "13", false, 9, 4560, 240},
                {"HinNamae", "S", "50", false, 12, 720, 0},
                {SizeNumber, "S", "13", false, 9, 4560, 0},
                {"SizNamae", "S", "30", false, 12, 720, 240},
                // The maker's short name clear of the product name above it.
                {"Ryaku", "S", "20", false, 9, 3360, 260},
                // The quantity a blank after the widest size number.
                {"Suu", "N", "###,###", false, 11, 6160, 0},
                {Blank, "S", "2", false, 9, 8480, 0},
                // 8 points: the widest price (999,999,999.99) ends a blank
                // and a half before the amount.
                {PointAlignedPrice, "S", "14", false, 8, 8300, 0, true, "###,###,###"},
                {"UGaku", "N", "###,###,##0", true, 12, 9540, 0},
                {Zero, "N", "###,###,###", true, 12, 10800, 240},
                {ListPriceYen, "S", "8", false, 12, 11016, 0, true}},
    .header = {{10, 720, 280, zip, "〒"},     {12, 960, 520, addr1},       {12, 960, 760, addr2},
               {12, 960, 1240, nameLine},     {12, 960, 1480, contactLine}, {13, 12200, 280, slipNumber, "No."},
               {12, 12540, 1200, century},    {12, 12540, 1440, yymmdd},   {13, 10200, 420, staff},
               {12, 1800, 7800, remark},      {9, 1800, 7560, courier},    {9, 3360, 7560, parcels},
               {16, 8880, 960, issuerName},   {11, 9120, 1440, issuerTel, "Phone: "}},
    .readsIssuer = true,
    // The logo between the addressee's name and the issuer's.
    .logoFlags = "True,False",
    .logoX = 6720,
    .logoY = 300,
    .logoWidth = 2040,
    .logoHeight = 1260,
    .dataTop = 2160,
    .pitch = 480,
    .linesPerPage = 10,
    .pageEnd = {{9540, 7100, PageFigure::PageAmount}},
};

// ---- layout 5: the row above the lines holds the amounts so far, the
// tax (the slip's on the last page, the line taxes so far before) and the
// sum of both; the other cells of the row (balances of an invoice on the
// same stationery) stay empty.
const LayoutDesign layout5{
    .number = 5,
    .width = 15600,
    .height = 13200,
    .paper = B4Landscape,
    .columns = {{KindNumber, "N", "00", false, 9, 1780, 0},
                {ProductCode, "S", "13", false, 9, 2160, 0},
                {"HinNamae", "S", "50", false, 12, 3600, 0},
                {SizeCode, "S", "13", false, 9, 2160, 240},
                {"SizNamae", "S", "30", false, 12, 3600, 240},
                {MakerOrListPrice, "S", "20", false, 9, 7800, 260},  // clear of the product's name above it
                {"Suu", "N", "###,###", false, 11, 9220, 0},
                {UnitName, "S", "2", false, 9, 10140, 0},
                {"UTanka", "N", "#,###,##0.00", false, 11, 10560, 0},
                {"UGaku", "N", "###,###,##0", true, 12, 12360, 0},
                {LineTax, "N", "###,###,###", true, 12, 12360, 240}},
    // The slip number in 11 points ends above the date below it.
    .header = {{11, 480, 480, zip, "〒"},        {12, 720, 960, addr1},          {12, 720, 1440, addr2},
               {12, 720, 1920, nameLine},       {12, 720, 2160, contactLine},   {11, 6960, 2640, slipNumber, "No."},
               {12, 11640, 480, year4},         {12, 12420, 480, month2},       {12, 13020, 480, day2},
               {12, 2160, 12000, remark},       {12, 5640, 2860, eraNameYear},  {12, 6000, 2860, westernYear},
               {12, 7100, 2860, month2},        {12, 7920, 2860, day2},         {16, 10320, 960, issuerName},
               {11, 10040, 1440, issuerZip, "〒"}, {11, 11280, 1440, issuerAddr1}, {11, 11280, 1680, issuerAddr2},
               {11, 11280, 1920, issuerTel, "Phone: "}, {11, 11280, 2160, issuerFax, "F a x: "}},
    .readsIssuer = true,
    // The logo's box of 162 x 100 pixels ends before the issuer's postal code.
    .logoFlags = "True,False",
    .logoX = 7580,
    .logoY = 960,
    .pageX = 13200,
    .pageY = 240,
    .dataTop = 5040,
    .pitch = 480,
    .linesPerPage = 14,
    .pageEnd = {{12360, 11780, PageFigure::PageAmount},
                {12360, 12060, PageFigure::PageLineTax},
                {12360, 12320, PageFigure::RunningAmount},
                {12360, 12560, PageFigure::SlipTax, true},  // a row of 12 points below the one above
                // The row above the lines in 11 points: eleven figures end
                // a blank and more before the next box.
                {5480, 4080, PageFigure::RunningAmount, false, "###,###,###", false, "", 11},
                {9040, 4080, PageFigure::RunningLineTaxThenSlipTax, false, "###,###,###", false, "", 11},
                {10720, 4080, PageFigure::RunningAmountPlusTax, false, "###,###,###", false, "", 11},
                {12400, 4080, PageFigure::RunningAmountPlusTax, false, "###,###,###", false, "", 11}},
};

// ---- layout 9: the size name split at its first "|", the part before
// under the product name, the part after (one blank without "|") beside
// it.
const LayoutDesign layout9{
    .number = 9,
    .width = 13800,
    .height = 8400,
    // The names a blank after the codes of thirteen figures.
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 1760, 0}, {SizeBeforeBar, "S", "30", false, 9, 1760, 240},
                               {SizeAfterBar, "S", "20", false, 10, 6400, 0}, Blank),
    .header = joined(standardHeader, {{12, 1440, 7020, remark}, {9, 7680, 7080, courier}, {9, 7860, 7320, parcels}}),
    .readsIssuer = false,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 7,
    .pageEnd = {{10800, 6760, PageFigure::RunningAmount}, {10800, 7000, PageFigure::SlipTax, true}},
};

// ---- layout 7, the standard note on a dot printer: 15 lines a page,
// the list price always, no issuer.
const LayoutDesign layout7{
    .number = 7,
    .width = 0,
    .height = 0,
    .paper = B4Landscape,
    // The list price clear of the product's name above it.
    .columns = standardColumns({"HinNamae", "S", "50", false, 12, 2160, 0}, {"SizNamae", "S", "30", false, 12, 2160, 240},
                               {ListPriceLabel, "S", "20", false, 9, 5920, 260, false, "###,###"}),
    .header = joined(standardHeader, {{12, 1440, 10800, remark}, {9, 7440, 10800, courier}, {9, 7860, 11040, parcels}}),
    .readsIssuer = false,
    .pageX = 11520,
    .pageY = 240,
    .dataTop = 3400,
    .pitch = 480,
    .linesPerPage = 15,
    .pageEnd = {{10800, 10600, PageFigure::PageAmount},
                {10800, 10840, PageFigure::PageLineTax},
                {10800, 11080, PageFigure::RunningAmount},
                {10800, 11320, PageFigure::SlipTax, true}},
};

// ---- layouts 2 and 4, pre-printed stationery of 6 lines a page
std::vector<HeaderText> header24(const char *postalMark) {
    return {{10, 720, 280, zip, postalMark},   {12, 960, 520, addr1},         {12, 960, 760, addr2},
            {12, 960, 1240, nameLine},         {12, 960, 1480, contactLine},  {11, 11520, 640, slipNumber, "No."},
            {10, 10080, 640, billedAloneDate}, {10, 9600, 640, staffCodeBesideDate}, {11, 9600, 640, staffCodeAlone},
            // The company's name ends where the row of its address begins.
            {12, 740, 5640, remark},           {16, 8880, 1120, issuerName},  {11, 8400, 1440, issuerZip, "〒"},
            {11, 9600, 1440, issuerAddr1},     {11, 9600, 1680, issuerAddr2}, {11, 9840, 1920, issuerTel, "Phone: "},
            {11, 9840, 2160, issuerFax, "F a x: "}};
}

// Columns 0 and 10 keep their places and print nothing: text columns.
std::vector<ColumnDesign> columns24(const char *priceFormat, const ColumnDesign &amount) {
    return {{Blank, "S", "2", false, 9, 540, 0},
            {ProductCode, "S", "13", false, 9, 540, 0},
            {"HinNamae", "S", "50", false, 12, 1920, 0},
            {SizeCode, "S", "13", false, 9, 540, 240},
            {"SizNamae", "S", "30", false, 12, 1920, 240},
            // 10 twips lower than the size: clear of the quantity's comma.
            {"Ryaku", "S", "20", false, 9, 5520, 250},
            {"Suu", "N", "###,###", false, 12, 6480, 0},
            {Blank, "S", "2", false, 9, 8480, 0},
            // 11 points: a price to the sen ends a blank before the amount.
            {"UTanka", "N", priceFormat, false, 11, 7680, 0},
            amount,
            {Blank, "S", "10", false, 12, 11100, 0}};
}

// Layout 2's line amount is quantity times unit price to the sen, or the
// stored amount of a line without unit price.
const LayoutDesign layout2{
    .number = 2,
    .width = 14400,
    .height = 6720,
    // The amount to the sen has room for nine figures.
    .columns = columns24("#,###,##0.00", {AmountToSen, "N", "###,###,##0.00", true, 12, 9180, 0}),
    .header = header24(""),
    .readsIssuer = true,
    // The logo between the addressee's name and the issuer's postal code.
    .logoFlags = "True,False",
    .logoX = 6720,
    .logoY = 960,
    .logoWidth = 1560,
    .logoHeight = 963,
    .dataTop = 2760,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{10620, 5760, PageFigure::PageAmount, false, "###,###,##0.00"}},
};

const LayoutDesign layout4{
    .number = 4,
    .width = 14400,
    .height = 6720,
    .columns = columns24("#,###,##0", {"UGaku", "N", "##,###,##0", true, 12, 9180, 0}),
    .header = header24("〒"),
    .readsIssuer = true,
    // The logo between the addressee's name and the issuer's postal code.
    .logoFlags = "True,False",
    .logoX = 6720,
    .logoY = 960,
    .logoWidth = 1560,
    .logoHeight = 963,
    .dataTop = 2760,
    .pitch = 480,
    .linesPerPage = 6,
    // The page's amounts in a mask of ten figures, the remark shrinking
    // before it.
    .pageEnd = {{4140, 5760, PageFigure::PageAmount, false, "#,###,###,##0"},
                {6900, 5760, PageFigure::TaxRate, false, "#0.00"},
                {10620, 5760, PageFigure::PageAmountThenSlipTotal, false, "###,###,##0"}},
};

// ---- layout 6, pre-printed stationery: the customer's code, the staff
// code, the kind of the first line and the delivery place on one row.
const LayoutDesign layout6{
    .number = 6,
    .width = 13920,
    .height = 8160,
    // The codes of thirteen figures in 8 points end a blank before the
    // names, which have room for thirty bytes before the quantity.
    .columns = {{Blank, "S", "2", false, 9, 160, 0},
                {ProductCode, "S", "13", false, 8, 260, 0},
                {"HinNamae", "S", "50", false, 12, 1400, 0},
                {SizeCode, "S", "13", false, 8, 260, 240},
                {"SizNamae", "S", "30", false, 12, 1400, 240},
                {Blank, "S", "20", false, 9, 6240, 240},
                {"Suu", "N", "###,###", false, 11, 5400, 0},
                {UnitName, "S", "2", false, 9, 6480, 0},
                {"UTanka", "N", "#,###,##0.00", false, 11, 7080, 0},
                {"UGaku", "N", "###,###,##0", true, 12, 8800, 0},
                {LineTax, "N", "#,###,###", true, 12, 10260, 0}},
    .header = {{10, 960, 1200, zip},         {12, 960, 1680, addr1},        {12, 960, 1920, addr2},
               {12, 960, 2400, plainName},   {12, 960, 2640, contactLine},  {11, 11110, 500, slipNumber},
               {9, 8280, 500, spacedDate},   {9, 6000, 3140, customerCode}, {9, 7800, 3140, staffCode},
               {12, 6720, 3140, kindWord},   {12, 8400, 3140, deliveryPlace}, {12, 360, 7020, remark}},
    .readsIssuer = false,
    .customerAddress = true,
    .dataTop = 3840,
    .pitch = 480,
    .linesPerPage = 6,
    .pageEnd = {{10500, 6840, PageFigure::PageLineTaxThenSlipTax, false, "#,###,###"},
                {8800, 6840, PageFigure::PageAmount, false, "###,###,##0"},
                {9780, 7320, PageFigure::RunningAmountPlusTax, false, "###,###,##0"}},
};

// ---- layout 3: compact, with the list price and the page's list-price
// amount; a variant for one customer when the configured layout is 8: the
// customer's code for the product, the list price with tax, the size code
// before the size name, the amounts so far at the page end.
constexpr long Layout3VariantCustomer = 800200;

// The contact line under the shop name's line: between the name's and
// the shop name's it would stand on both.
const std::vector<HeaderText> header3 = {
    {11, 880, 1360, nameWithHonorific}, {11, 880, 1680, shopWithHonorific}, {11, 880, 1920, contactLine},
    {21, 7320, 1200, slipNumber6},      {13, 3760, 1800, customerCode6},    {13, 6760, 1800, yymmdd},
    {13, 7910, 1800, headerText},       {12, 9360, 1440, companyName},      {12, 9600, 1680, officeName},
};

LayoutDesign layout3Of(bool variant) {
    return {
        .number = 3,
        .width = 14400,
        .height = 7440,
        // The widest product code (thirteen figures) in 10 points ends
        // before the quantity; the variant's size code and name, twenty
        // bytes after thirteen figures, in 9 points before the code.
        .columns = {{variant ? CustomerProductCode : ProductCode, "S", "13", false, 10, 3720, 240},
                    {"HinNamae", "S", "50", false, 10, 600, 0},
                    variant ? ColumnDesign{SizeCodeAndName, "S", "30", false, 9, 600, 240}
                            : ColumnDesign{"SizNamae", "S", "30", false, 10, 600, 240},
                    {PointAlignedQuantity, "S", "7", false, 10, 5280, 240, true},
                    {PointAlignedPrice, "S", "9", false, 10, 7500, 240, true, "######"},
                    {"UGaku", "N", variant ? "#######0" : "########", true, 12, 9010, 240},
                    {variant ? ListPriceWithTax : ListPrice, "N", "######", true, 12, 10450, 240}},
        .header = header3,
        .readsIssuer = true,
        .dataTop = 2520,
        .pitch = 480,
        .linesPerPage = 6,
        .pageEnd = variant ? std::vector<PageEndText>{{7480, 5640, PageFigure::RunningAmount, false, "#########"}}
                           : std::vector<PageEndText>{{7480, 5640, PageFigure::PageAmount, false, "#########"},
                                                      {10080, 5640, PageFigure::PageListPriceAmount, false, "########0"}},
        .amountColumn = 5,
    };
}

const LayoutDesign layout3Variant = layout3Of(true);
const LayoutDesign layout3 = [] {
    LayoutDesign d = layout3Of(false);
    d.variants = {{Layout3VariantCustomer, 8, &layout3Variant}};
    return d;
}();

// The room of layout 10's tax in its box (5950 to 7390) from 6000, the
// gap before the right rule.
constexpr int TaxBoxRoom10 = 7390 - 40 - 6000;

// ---- layout 10, pre-printed for one company: the company's own texts,
// and a tax box on customers who are told their tax: its rows of 240 and
// 250 twips hold the caption in 9 points and the tax in the rows' size,
// each clear of the rules above and below it.
const LayoutDesign layout10{
    .number = 10,
    .width = 15000,
    .height = 8880,
    .columns = {{ProductCode, "S", "10", false, 10, 720, 0},
                {"HinNamae", "S", "20", false, 10, 720, 240},
                {SizeCode, "S", "20", false, 10, 4320, 240},
                {"Suu", "N", "#####0", false, 11, 6260, 240},
                {"UTanka", "N", "######0.00", false, 11, 8540, 240},
                {"UGaku", "N", "########0", true, 11, 9940, 240},
                {"SizNamae", "S", "20", false, 10, 4320, 0},
                // A blank after the quantity's mask.
                {UnitName, "S", "10", false, 10, 7030, 240}},
    .header = {{12, 720, 480, zip, "〒"},      {12, 720, 720, addr1},          {12, 720, 960, addr2},
               {12, 720, 1200, nameBeforeShop}, {12, 720, 1440, shopLine},      {12, 9100, 780, issuerName},
               {12, 8400, 1020, issuerPostalAddress}, {12, 8400, 1260, issuerTel, "Tel:"}, {12, 8400, 1500, issuerFax, "Fax:"},
               {12, 12660, 1440, yymmdd},      {12, 10680, 360, slipNumber6},  {12, 1920, 7320, remark}},
    .readsIssuer = true,
    .companyIssuer = true,
    .dataTop = 2160,
    .pitch = 480,
    .linesPerPage = 10,
    .pageEnd = {{9840, 7080, PageFigure::RunningAmount, false, "########0"},
                {9320, 7920, PageFigure::RunningAmountThenSlipTotal, false, "########0"},
                {6000, 7680, PageFigure::None, true, "", true, "消費税額", 9},
                // The tax in the box's room up to its right rule.
                {6000, 7915, PageFigure::SlipTax, true, "#,###,##0", true, "¥", 0, TaxBoxRoom10}},
    .rules = {{5950, 7650, 7390, 7650}, {5950, 7890, 7390, 7890}, {5950, 8140, 7390, 8140},
              {5950, 7650, 5950, 8140}, {7390, 7650, 7390, 8140}},
    .rulesTaxToldOnly = true,
    .amountColumn = 5,
};

// ---- layout 11, pre-printed: the product's description from the
// product master, everything moved 144 twips left and 20 down.
const LayoutDesign layout11{
    .number = 11,
    .width = 0,
    .height = 0,
    // Both lines of a row in 8 points, the second (the name's first five
    // characters, the model, the size) 190 under the first: a name in 9
    // points leaves a model of full-width letters under it no clear paper
    // in the stationery's pitch of 360.
    .columns = {{Description, "S", "10", false, 8, 1580, 0},
                {NameHead, "S", "10", false, 8, 1580, 190},
                {Model, "S", "50", false, 8, 3000, 190},
                {"SizNamae", "S", "30", false, 8, 5520, 190},
                // Six figures (999999, 9999.9) in 9 points, ending a blank
                // before the unit: the box takes the room the size name
                // leaves before it.
                {"Suu", "N", "######", false, 9, 7330, 90},
                {UnitName, "S", "4", false, 9, 7980, 90},
                {PriceOrBlank, "S", "12", false, 10, 8380, 90, true, "#,###,##0.00"},
                {"UGaku", "N", "###,###,###", true, 10, 9930, 90}},
    .header = {{12, 1440, 1080, customerName}, {12, 1440, 1320, customerShop},    {10, 10080, 360, referenceNumber, "No."},
               {11, 7540, 300, dateUnlessParcels}, {9, 10400, 340, slipNumber, "No."}, {11, 1700, 6800, remark}},
    .readsIssuer = false,
    .customerAddress = true,
    .dataTop = 3000,
    .pitch = 360,
    .linesPerPage = 10,
    .pageEnd = {{9930, 6660, PageFigure::RunningAmount},
                {9930, 7020, PageFigure::SlipTax, true, "###,###,###", true},
                {9930, 7380, PageFigure::SlipTotal, true, "###,###,###", true}},
    .xOffset = -144,
    .yOffset = 20,
    .amountColumn = 7,
    .font = "HG丸ｺﾞｼｯｸM-PRO",
    .columnFont = "ＭＳ ゴシック",
};

// ---- layout 13, pre-printed: amounts without tax, the era year always,
// the line's remark beside it; the courier's name stands clear of an
// addressee line that runs on over it.
const LayoutDesign layout13{
    .number = 13,
    .width = 0,
    .height = 0,
    .columns = {{Blank, "S", "1", false, 12, 160, 0},
                {ProductCode, "N", "(0#####)", false, 12, 240, 0},
                // Thirty bytes of name in 11 points end before the size name.
                {"HinNamae", "S", "50", false, 11, 240, 240},
                {SizeCode, "S", "13", false, 10, 2160, 0},
                // The size name's twenty bytes in 8 points: the quantity
                // and the unit stand further right for them.
                {"SizNamae", "S", "0", false, 8, 3680, 240},
                {MakerUnlessListPrices, "S", "0", false, 12, 3680, 0},
                {"Suu", "N", "###,###", false, 12, 5360, 240},
                {UnitName, "S", "2", false, 12, 6340, 240},
                {"UTanka", "N", "#,###,##0.00", false, 12, 6690, 240},
                {"UGaku", "N", "###,###,##0", true, 12, 8640, 240},
                {LineRemark, "S", "10", false, 12, 10180, 120}},
    .header = {{12, 1480, 20, addresseeCode},      {16, 880, 480, zip},             {12, 500, 1200, address},
               {12, 500, 1920, nameLine},          {12, 720, 2160, contactLine},    {12, 500, 2640, tel, "TEL "},
               {12, 2880, 2640, fax, "FAX "},      {12, 10500, 60, slipNumber},     {12, 6240, 540, eraYear},
               {12, 7080, 540, month},             {12, 7850, 540, day},            {12, 8500, 2260, staff},
               {12, 1000, 5800, remark},           {9, 4440, 2180, courier},        {9, 468, 2400, parcels},
               {16, 7200, 1160, issuerName},       {12, 7200, 1560, issuerWideAddress}, {12, 7200, 1860, issuerPhones, "TEL "},
               {10, 960, 5560, withIssuer, "※明細欄は税別金額です。"}},
    .readsIssuer = true,
    // The logo over the issuer's name, right of the date, inside the
    // sheet's width.
    .logoFlags = "False,True",
    .logoX = 9400,
    .logoY = 560,
    .logoWidth = 907,
    .logoHeight = 560,
    .pageX = 10480,
    .pageY = 320,
    .dataTop = 3150,
    .pitch = 480,
    .linesPerPage = 5,
    // The running amount ends a blank before a nine-figure tax.
    .pageEnd = {{8520, 5800, PageFigure::RunningAmount, false, "###,###,##0"},
                // Nine figures of tax still end inside a page printer's edge.
                {10180, 5800, PageFigure::SlipTax, true, "##,###,###"}},
    .font = "ＭＳ ゴシック",
};

// ---- layout 12: the note above and its copy 8600 twips below on one
// sheet, with captions and ruled tables of its own; the slip's amount on
// the first page only, no tax.
constexpr int CopyOffset = 8600;

std::vector<HeaderText> inBothHalves(const std::vector<HeaderText> &texts) {
    std::vector<HeaderText> both = texts;
    for (HeaderText t : texts) {
        t.y += CopyOffset;
        both.push_back(t);
    }
    return both;
}

std::vector<ColumnDesign> inBothHalves(const std::vector<ColumnDesign> &columns) {
    std::vector<ColumnDesign> both;
    for (ColumnDesign c : columns) {
        both.push_back(c);
        c.y += CopyOffset;
        both.push_back(c);
    }
    return both;
}

std::vector<HeaderText> header12() {
    const std::vector<HeaderText> half = {
        {10, 720, 780, zip, "〒"},      {10, 720, 1080, addr1},           {10, 720, 1560, addr2},
        {10, 720, 2040, nameLine},      {10, 720, 2280, contactLine},     {9, 720, 2520, tel, "TEL. "},
        {9, 720, 3000, addresseeCode6, "お客様コードNo."}, {9, 8300, 540, slipNumber, "No."}, {9, 7000, 780, longDate},
        {12, 7700, 1260, companyOfIssuer}, {10, 7000, 1740, issuerZip, "〒"}, {10, 7000, 1980, issuerAddressLines},
        {9, 7000, 2400, issuerPhonesCaptioned}, {9, 7200, 2700, issuerStaff, "担当 : "},
        {9, 7800, 3040, nullptr, "下記の通り納品致しました"},
        {9, 1800, 3420, nullptr, "  品　　　　　　　名"},
        {9, 4450, 3420, nullptr, "摘 要"},
        {9, 5440, 3420, nullptr, "   数 量"},
        {9, 6400, 3420, nullptr, " 単位"},
        {9, 7000, 3420, nullptr, "   単　 価"},
        {9, 8300, 3420, nullptr, "   金　 額"},
        {9, 9600, 3420, nullptr, "  備　考"},
        {9, 7520, 5980, nullptr, "合 計"},
        {7, 8060, 5900, nullptr, "税"},  // in the narrow box between 8030 and 8230
        {7, 8060, 6060, nullptr, "抜"},
        {9, 8270, 5980, slipAmount, "", true},  // ten digits end clear of the rule at 9480
        {8, 500, 5980, nullptr, "備考:"},
    };
    return joined({{20, 4600, 240, nullptr, "納 品 書"}, {20, 4600, 240 + CopyOffset, nullptr, "納 品 書（控）"}},
                  inBothHalves(half));
}

// The rules down the lines' table of each copy, its right border the
// last (a line's remark ends before it): the name's box holds thirty
// bytes in 10 points, the size's twenty in 8.
constexpr int ColumnRules12[] = {3840, 5620, 6380, 6930, 8230, 9480};
constexpr int TableRight12 = 10750;

std::vector<print::RuleDown> rulesDown12() {
    std::vector<print::RuleDown> rules;
    for (const int h : {0, CopyOffset}) {
        for (const int x : ColumnRules12) rules.push_back({x, h + 3320, h + 5820});
        rules.push_back({TableRight12, h + 3320, h + 5820});
        for (const int x : {8030, 8230, 9480}) rules.push_back({x, h + 5820, h + 6340});
    }
    return rules;
}

std::vector<QLineF> tables12() {
    std::vector<QLineF> rules;
    for (const int h : {0, CopyOffset}) {
        rules.insert(rules.end(), {{520, h + 3320.0, TableRight12, h + 3320.0}, {520, h + 3640.0, TableRight12, h + 3640.0},
                                   {520, h + 5820.0, TableRight12, h + 5820.0}, {520, h + 3320.0, 520, h + 5820.0},
                                   {TableRight12, h + 3320.0, TableRight12, h + 5820.0}, {7430, h + 6340.0, 9480, h + 6340.0},
                                   {7430, h + 5820.0, 7430, h + 6340.0}, {8030, h + 5820.0, 8030, h + 6340.0},
                                   {8230, h + 5820.0, 8230, h + 6340.0}, {9480, h + 5820.0, 9480, h + 6340.0}});
        for (const int x : ColumnRules12) rules.push_back({double(x), h + 3320.0, double(x), h + 5820.0});
    }
    return rules;
}

const LayoutDesign layout12{
    .number = 12,
    .width = 11280,
    .height = 19420,
    .columns = inBothHalves({{"HinNamae", "S", "50", false, 10, 560, 0},
                             {"SizNamae", "S", "20", false, 8, 3880, 0},
                             {"Suu", "N", "###,###", false, 9, 5660, 0},
                             {UnitName, "S", "6", false, 7, 6420, 0},  // three characters in the unit's box
                             {"UTanka", "N", "###,###,###", false, 9, 7120, 0},
                             {"UGaku", "N", "###,###,###", true, 9, 8430, 0},
                             {LineRemark, "S", "12", false, 9, 9650, 0}}),
    .header = header12(),
    .readsIssuer = true,
    .readsCompanyName = true,
    .pageX = 10000,
    .pageY = 540,
    .dataTop = 3720,
    .pitch = 300,
    .linesPerPage = 7,
    .pageEnd = {},
    .rules = tables12(),
    .rulesDown = rulesDown12(),
    .amountColumn = 10,
    .copyOffset = CopyOffset,
};

}  // namespace

const LayoutDesign *LayoutDesignOf(int number) {
    static const LayoutDesign *const layouts[] = {&layout0, &layout1, &layout2,  &layout3,  &layout4,  &layout5,  &layout6,
                                                &layout7, nullptr,  &layout9,  &layout10, &layout11, &layout12, &layout13};
    return number >= 0 && number < int(std::size(layouts)) ? layouts[number] : nullptr;
}

namespace {

// The delivery notes of the layouts `describe` has a description of.
QStringList describedNoteNames(const LayoutDesign *(*describe)(int)) {
    QStringList names;
    for (int layout : Slip_prn::Layouts())
        if (describe(layout)) names << Slip_prn::NoteName(layout);
    return names;
}

// Each layout described here is a delivery note of its own.
const bool describedNotesListed = print::PrintCatalogue::list(describedNoteNames(LayoutDesignOf));

}  // namespace

}  // namespace zv::slipprint
