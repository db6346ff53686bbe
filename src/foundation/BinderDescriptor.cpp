#include "foundation/BinderDescriptor.h"

#include "foundation/Values.h"

#include <stdexcept>

namespace zv {

namespace {
int itemNumber(const QString &descriptor) {
    const QString head = descriptor.left(2);
    bool anyDigit = false;
    for (QChar c : head) anyDigit = anyDigit || c.isDigit();
    if (!anyDigit) throw std::invalid_argument(("binder descriptor without item number: " + descriptor).toStdString());
    return int(Utility::NumVal(head));
}
}  // namespace

BinderDescriptor BinderDescriptor::forTextBox(const QString &descriptor) {
    BinderDescriptor d;
    d.item = itemNumber(descriptor);
    if (descriptor.size() < 5)
        throw std::invalid_argument(("binder descriptor too short: " + descriptor).toStdString());
    d.kind = descriptor.at(3).toUpper();
    const QString rest = descriptor.mid(4);
    if (d.kind == 'S') {
        bool ok = false;
        d.maxBytes = rest.toInt(&ok);
        if (!ok || d.maxBytes <= 0)
            throw std::invalid_argument(("binder descriptor with a bad byte limit: " + descriptor).toStdString());
    } else if (d.kind == 'N') {
        d.numFormat = rest;
    } else {
        throw std::invalid_argument(("binder descriptor of unknown kind: " + descriptor).toStdString());
    }
    return d;
}

BinderDescriptor BinderDescriptor::forComboBox(const QString &descriptor) {
    BinderDescriptor d;
    d.item = itemNumber(descriptor);
    d.kind = 'C';
    d.clearToFirst = descriptor.endsWith('*');
    return d;
}

}  // namespace zv
