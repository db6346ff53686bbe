#pragma once
// The values the delivery notes print in their headers, from the slip's
// context: the addressee, the slip's own values and dates in the forms
// the layouts print them, and the issuer. Each answers nullopt where its
// note prints nothing (no addressee row, no issuer, no such code); the
// layouts' tables (SlipLayouts.cpp) name them with the place, size and
// prefix of each text.

#include "slips/print/SlipLayoutDesign.h"

namespace zv::slipprint::headertexts {

using Text = std::optional<print::LineText>;

// The addressee: a customer's or delivery place's row, or the one-time
// customer typed for the slip.
Text zip(const HeaderContext &c);
Text addr1(const HeaderContext &c);
Text addr2(const HeaderContext &c);
Text address(const HeaderContext &c);  // both lines as one
Text tel(const HeaderContext &c);
Text fax(const HeaderContext &c);
Text nameLine(const HeaderContext &c);
Text contactLine(const HeaderContext &c);
// The name and shop name after a blank, no honorific.
Text plainName(const HeaderContext &c);
// The name with the honorific two blanks after it where there is no
// contact person; the shop name on a line of its own likewise.
Text nameWithHonorific(const HeaderContext &c);
Text shopWithHonorific(const HeaderContext &c);
// The name alone where a shop name follows on its line, with the
// honorific after a blank where none does; that shop name's line.
Text nameBeforeShop(const HeaderContext &c);
Text shopLine(const HeaderContext &c);
Text customerName(const HeaderContext &c);  // the name alone
Text customerShop(const HeaderContext &c);  // the shop name alone
Text addresseeCode(const HeaderContext &c);  // the customer's code, not for a one-time customer
Text addresseeCode6(const HeaderContext &c);  // the same in six figures

// The slip.
Text slipNumber(const HeaderContext &c);
Text slipNumber6(const HeaderContext &c);  // six figures
Text customerCode(const HeaderContext &c);
Text customerCode6(const HeaderContext &c);
Text referenceNumber(const HeaderContext &c);  // SNo, not where it is 0
Text staff(const HeaderContext &c);
Text staffCode(const HeaderContext &c);  // not where it is 0
Text staffCodeBesideDate(const HeaderContext &c);  // with the billed-alone date
Text staffCodeAlone(const HeaderContext &c);       // without it
Text remark(const HeaderContext &c);
Text courier(const HeaderContext &c);
Text parcels(const HeaderContext &c);  // "n 個口", not for 0
Text kindWord(const HeaderContext &c);  // of the first line: 売掛 (現金 settled in cash), 返品, 値引, 経費
Text deliveryPlace(const HeaderContext &c);  // code and name, not for 0
Text headerText(const HeaderContext &c);  // the slips' header setting
Text slipAmount(const HeaderContext &c);

// The slip's date.
Text dateText(const HeaderContext &c);  // SlipDateText
Text century(const HeaderContext &c);   // "19" or "20"
Text yymmdd(const HeaderContext &c);
Text year4(const HeaderContext &c);
Text month2(const HeaderContext &c);
Text day2(const HeaderContext &c);
Text eraYear(const HeaderContext &c);    // the era's year alone
Text month(const HeaderContext &c);
Text day(const HeaderContext &c);
Text eraNameYear(const HeaderContext &c);  // "令和 6" in era mode only
Text westernYear(const HeaderContext &c);  // the year in western mode only
Text billedAloneDate(const HeaderContext &c);  // with SNo 1 only
Text spacedDate(const HeaderContext &c);       // year, month, day four blanks apart
Text dateUnlessParcels(const HeaderContext &c);  // not where parcels are given
Text longDate(const HeaderContext &c);  // "令和 6 年 4 月 1 日" or "2024 年 04 月 01 日"

// The issuer.
Text issuerName(const HeaderContext &c);
Text issuerZip(const HeaderContext &c);
Text issuerAddr1(const HeaderContext &c);
Text issuerAddr2(const HeaderContext &c);
Text issuerTel(const HeaderContext &c);
Text issuerFax(const HeaderContext &c);
Text issuerPostalAddress(const HeaderContext &c);  // "〒" zip, a blank, both lines
Text issuerWideAddress(const HeaderContext &c);    // the same a full-width blank apart
Text issuerAddressLines(const HeaderContext &c);   // both lines trimmed, no zip
Text issuerPhones(const HeaderContext &c);         // tel and fax a full-width blank apart
Text issuerPhonesCaptioned(const HeaderContext &c);  // "TEL. " tel "   FAX." fax
Text issuerStaff(const HeaderContext &c);          // the staff's name where there is an issuer
Text withIssuer(const HeaderContext &c);           // nothing, where there is an issuer
Text companyName(const HeaderContext &c);  // the issuer's name where it is the company
Text officeName(const HeaderContext &c);   // where it is an office
Text companyOfIssuer(const HeaderContext &c);  // the company's name where there is an issuer

}  // namespace zv::slipprint::headertexts
