#pragma once
#include <QFontMetrics>
#include <QMessageBox>
#include <QString>
#include <QTranslator>

class QWidget;

// The Estonian texts of what Qt draws itself: the buttons of message boxes and button boxes,
// the file dialogs and the edit menus of text fields. Qt ships no Estonian translation of its
// own texts, so the program holds them here, in one place, as a translator of Qt's texts.
namespace qor {

// Translates Qt's own texts (contexts that begin with "Q") it knows; any other text stays.
class TEstonianStockTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

// Installs the translator into the application once (later calls do nothing) and makes the
// file dialogs Qt's own, which take its texts (a desktop's native dialog would speak the
// desktop's language). Called right after the application object is made.
void InstallEstonianStockTexts();

// The least width of a message box titled `title`: the title stays readable in the frame.
int MessageBoxMinimumWidth(const QFontMetrics& metrics, const QString& title);

// A modal message box over `parent` whose buttons read Estonian ("Jah", "Ei", "OK",
// "Loobu", ...), answering the button chosen; the default button is `defaultButton`; once
// it has closed, `parent`'s window, when shown, is the active one again. With
// `closeAfterMs` above 0 the box does not wait for ever: it closes itself after that many
// milliseconds, or when a stop signal comes (vix::lib::TStopSignalWatch), answering
// NoButton.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                           int closeAfterMs = 0);

// The file an Estonian open-file dialog chose ("Ava", "Loobu", "Otsi kaustast:", "Faili nimi:",
// "Faili tüüp:"); empty when cancelled. `filter` and `selectedFilter` as QFileDialog has them.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedFilter = nullptr);
// The file an Estonian save-file dialog chose ("Salvesta nimega", "Salvesta", "Loobu", ...),
// starting on `fileName` (a name or a path); a name typed without a suffix gets
// `defaultSuffix` ("csv", no dot). With `confirmOverwrite` an existing file is chosen only
// after "Jah" to the question whether to replace it. Empty when cancelled.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter,
                        const QString& defaultSuffix, bool confirmOverwrite, QString* selectedFilter = nullptr);

}  // namespace qor
