/*
 * Judges whether a box's text can be read as a figure, and refuses it at the box when it cannot.
 * declare hangs a Declaration under the box as a named child, and the key filter, refusal and
 * captionOf find it again by that name, so it lives exactly as long as the box does. refusal, read
 * and readWhole only answer; take, takeWhole and takeAll also act on the box through RefuseBox.
 * Reading does not need a declaration, which only supplies the caption and the accepted forms.
 */
#include "foundation/FigureBox.h"

#include "foundation/BoxRefusal.h"
#include "foundation/NumberRefusals.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <limits>
#include <utility>

namespace zv::FigureBox {

namespace {

constexpr char DeclarationName[] = "zvFigureBox";

// What a figure box was declared with, kept as a child of the box.
class Declaration : public QObject {
public:
    Declaration(QLineEdit *box, QString caption, Figures figures)
        : QObject(box), caption(std::move(caption)), figures(std::move(figures)) {
        setObjectName(QLatin1String(DeclarationName));
    }
    QString caption;
    Figures figures;
};

const Declaration *declarationOf(const QObject *box) {
    if (!box) return nullptr;
    // Declaration has no meta-object of its own, so the child is found by name as a QObject and
    // dynamic_cast settles its type.
    return dynamic_cast<const Declaration *>(
        box->findChild<QObject *>(QLatin1String(DeclarationName), Qt::FindDirectChildrenOnly));
}

bool blank(const QString &text) { return NumberRefusals::plainTypedText(text).isEmpty(); }

// Why a figure read is no whole number of 32 bits ("" when it is one).
QString notWhole(const Currency &figure, const QString &caption) {
    if (!figure.isWhole()) return QStringLiteral("%1には整数を入力してください。").arg(named(caption));
    // 2147483647 passes and 2147483648 does not. The bound also lets callers narrow the result to
    // long, which has only 32 bits on some platforms.
    const qint64 n = figure.toLong();
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        return QStringLiteral("%1は%2までの数値で入力してください。").arg(named(caption), QStringLiteral("2,147,483,647"));
    return {};
}

// The program's one check of what leaves a figure box: it sees a key
// before any handler of the box or its screen does.
class LeavingFigureBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress || !Utility::LeavesForward(static_cast<QKeyEvent *>(event))) return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box || !declarationOf(box)) return false;
        if (const QString why = refusal(box); !why.isEmpty()) {
            Utility::RefuseBox(box, why);
            return true;
        }
        // Converted before the key travels on, so the handlers that run next read the new text.
        showTypedDigits(box);
        return false;
    }
};

void installLeavingFigureBoxes() {
    QCoreApplication *app = QCoreApplication::instance();
    // An application-wide filter runs ahead of filters set on the box itself. The application owns
    // it as a child.
    app->installEventFilter(new LeavingFigureBoxes(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installLeavingFigureBoxes)

void declare(QLineEdit *box, const QString &caption, Figures figures) {
    // A second declaration replaces the first; with both present, the lookup by name could return
    // the outdated one.
    delete declarationOf(box);
    new Declaration(box, caption, std::move(figures));
}

bool isDeclared(const QObject *box) { return declarationOf(box) != nullptr; }

QString captionOf(const QObject *box) {
    const Declaration *d = declarationOf(box);
    return d ? d->caption : QString();
}

QString named(const QString &caption) {
    return caption.isEmpty() ? QStringLiteral("この項目") : QStringLiteral("「%1」").arg(caption);
}

QString notANumber(const QString &named) { return QStringLiteral("%1には数値を入力してください。").arg(named); }

QString refusal(const QLineEdit *box) {
    const Declaration *d = declarationOf(box);
    if (!d || blank(box->text())) return {};
    const std::optional<QStringList> parts = d->figures ? d->figures(box->text()) : QStringList{box->text()};
    bool figures = parts.has_value();
    // With "12*3" split into "12" and "3", both must be figures; a part "a" refuses the whole
    // text, while a blank part passes. No value in parts skips the loop and leaves the text
    // refused.
    for (const QString &part : parts.value_or(QStringList()))
        figures = figures && (blank(part) || NumberRefusals::typedFigure(part));
    return figures ? QString() : notANumber(named(d->caption));
}

void showTypedDigits(QLineEdit *box) {
    const QString shown = box->text().normalized(QString::NormalizationForm_KC);
    // Setting equal text is avoided because setText moves the cursor and drops the selection.
    if (shown != box->text()) box->setText(shown);
}

std::optional<Currency> read(const QLineEdit *box) {
    if (blank(box->text())) return Currency();
    return NumberRefusals::typedFigure(box->text());
}

std::optional<long> readWhole(const QLineEdit *box) {
    const std::optional<Currency> figure = read(box);
    // The message serves only as a yes or no here, so the caption is left empty.
    if (!figure || !notWhole(*figure, QString()).isEmpty()) return std::nullopt;
    return long(figure->toLong());
}

std::optional<Currency> take(QLineEdit *box) {
    const std::optional<Currency> figure = read(box);
    if (!figure) Utility::RefuseBox(box, notANumber(named(captionOf(box))));
    return figure;
}

std::optional<long> takeWhole(QLineEdit *box) {
    const std::optional<Currency> figure = take(box);
    if (!figure) return std::nullopt;
    // Text that is no number was already refused by take, so each failure shows one message. A
    // blank box passes as 0.
    if (const QString why = notWhole(*figure, captionOf(box)); !why.isEmpty()) {
        Utility::RefuseBox(box, why);
        return std::nullopt;
    }
    return long(figure->toLong());
}

bool takeAll(QWidget *window) {
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        // Boxes the user cannot reach or edit are passed over, since a refusal there could not be
        // answered.
        if (!box->isVisibleTo(window) || !box->isEnabled() || box->isReadOnly()) continue;
        if (const QString why = refusal(box); !why.isEmpty()) {
            Utility::RefuseBox(box, why);
            return false;
        }
    }
    return true;
}

}  // namespace zv::FigureBox
