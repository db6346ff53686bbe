#pragma once
// The preview window: the pages of a finished print, one at a time, on a
// white sheet that scrolls in both directions. The user turns the pages,
// zooms, and may send the document to the printer from here; the window
// is closed with its own close button (or Esc).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zv {

namespace print {
class RecordedDocument;
}

class FM : public QDialog {
    Q_OBJECT
public:
    explicit FM(const print::RecordedDocument &doc, QWidget *parent = nullptr);

private:
    int pageCount() const;
    void showPage(int index);  // from 0
    void setZoom(double zoom);  // 1.0 = actual size on screen
    // Sends the whole document to the current printer.
    void printDocument();
    void refresh();

    // The controls, each named as here ("nextButton", "Picture1"...).
    QPushButton *previousButton;
    QPushButton *nextButton;
    QLabel *pageLabel;  // "2 / 3 ページ"
    QComboBox *zoomBox;
    QPushButton *printButton;
    QPushButton *closeButton;
    QScrollArea *Picture2;  // the frame the page canvas scrolls in
    QWidget *Picture1;      // the page canvas

    const print::RecordedDocument &doc_;
    int page_ = 0;
    double zoom_ = 1.0;
};

}  // namespace zv
