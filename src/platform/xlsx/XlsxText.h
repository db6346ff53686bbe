#pragma once
// Text as the spreadsheet XML carries it: escaped for element content or
// attribute values, and the "_xHHHH_" form the format uses for characters
// that XML cannot hold.

#include "platform/xlsx/ByteWriter.h"

#include <QString>
#include <QStringView>

namespace zv::xlsx {

// The text added to XML being written, in UTF-8: &, <, > as entities,
// and in attributes also ", line breaks and tabs.
void appendEscapedXml(ByteWriter &out, QStringView text, bool attribute = false);
// A cell's text ready for escapeXml: line breaks as "\n", characters XML
// cannot hold dropped, and a literal "_xHHHH_" protected so it reads back
// unchanged.
QString encodeCellText(const QString &text);
// The reverse of the "_xHHHH_" form, as readers of the format apply it.
QString decodeCellText(const QString &text);

}  // namespace zv::xlsx
