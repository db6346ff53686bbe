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

    int pageCount() const;
    int currentPage() const { return page_; }  // from 0
    void showPage(int index);
    double zoom() const { return zoom_; }       // 1.0 = actual size on screen
    void setZoom(double zoom);
    // Sends the whole document to the current printer.
    void printDocument();

    // The controls, for the keyboard and for tests.
    QPushButton *previousButton;
    QPushButton *nextButton;
    QLabel *pageLabel;
    QComboBox *zoomBox;
    QPushButton *printButton;
    QPushButton *closeButton;
    QScrollArea *Picture2;  // the frame the page canvas scrolls in
    QWidget *Picture1;      // the page canvas

private:
    void refresh();
    const print::RecordedDocument &doc_;
    int page_ = 0;
    double zoom_ = 1.0;
};

}  // namespace zv
