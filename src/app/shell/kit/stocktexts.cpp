/*
 * Gives Qt's own dialogs Estonian texts and runs the message boxes and file choosers that show
 * them. The texts reach Qt by two ways: a translator that looks them up in one table by their
 * English source, and labels set directly on the file dialogs. The functions that open a dialog
 * first install the translator, then build the dialog on the stack, run it modally and return its
 * answer. The translator and the table are made once and shared by later calls.
 */
#include "shell/kit/stocktexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "lib/stopsignals.h"

namespace qor {

namespace {

// Qt's texts by their English source, with mnemonics where Qt has them.
const QHash<QString, QString>& Texts() {
  // Built on the first lookup and kept for the rest of the run. A key must equal Qt's source text
  // to the character, with its ampersand, dots, line break and trailing blank: "&Open" and "Open"
  // are separate entries. Placeholders such as %1 must stay in the translation, since Qt fills
  // them in afterwards. An entry whose two texts are equal still counts as found, so no other
  // translator is asked for it.
  static const QHash<QString, QString> texts = {
      // Standard buttons (message boxes, button boxes, dialogs).
      {QStringLiteral("OK"), QStringLiteral("OK")},
      {QStringLiteral("&OK"), QStringLiteral("&OK")},
      {QStringLiteral("Save"), QStringLiteral("Salvesta")},
      {QStringLiteral("&Save"), QStringLiteral("&Salvesta")},
      {QStringLiteral("Save All"), QStringLiteral("Salvesta kõik")},
      {QStringLiteral("Open"), QStringLiteral("Ava")},
      {QStringLiteral("&Open"), QStringLiteral("&Ava")},
      {QStringLiteral("&Yes"), QStringLiteral("&Jah")},
      {QStringLiteral("Yes to &All"), QStringLiteral("Jah &kõigile")},
      {QStringLiteral("&No"), QStringLiteral("&Ei")},
      {QStringLiteral("N&o to All"), QStringLiteral("Ei k&õigile")},
      {QStringLiteral("Abort"), QStringLiteral("Katkesta")},
      {QStringLiteral("Retry"), QStringLiteral("Proovi uuesti")},
      {QStringLiteral("Ignore"), QStringLiteral("Eira")},
      {QStringLiteral("Close"), QStringLiteral("Sulge")},
      {QStringLiteral("&Close"), QStringLiteral("&Sulge")},
      {QStringLiteral("Cancel"), QStringLiteral("Loobu")},
      {QStringLiteral("&Cancel"), QStringLiteral("&Loobu")},
      {QStringLiteral("Discard"), QStringLiteral("Jäta salvestamata")},
      {QStringLiteral("Close without Saving"), QStringLiteral("Sulge salvestamata")},
      {QStringLiteral("Help"), QStringLiteral("Abi")},
      {QStringLiteral("Apply"), QStringLiteral("Rakenda")},
      {QStringLiteral("Reset"), QStringLiteral("Lähtesta")},
      {QStringLiteral("Restore Defaults"), QStringLiteral("Taasta vaikeväärtused")},
      {QStringLiteral("Show Details..."), QStringLiteral("Näita üksikasju...")},
      {QStringLiteral("Hide Details..."), QStringLiteral("Peida üksikasjad...")},
      // File dialogs.
      {QStringLiteral("Look in:"), QStringLiteral("Otsi kaustast:")},
      {QStringLiteral("File &name:"), QStringLiteral("Faili &nimi:")},
      {QStringLiteral("Files of type:"), QStringLiteral("Faili tüüp:")},
      {QStringLiteral("Directory:"), QStringLiteral("Kaust:")},
      {QStringLiteral("&Choose"), QStringLiteral("&Vali")},
      {QStringLiteral("Save As"), QStringLiteral("Salvesta nimega")},
      {QStringLiteral("Find Directory"), QStringLiteral("Vali kaust")},
      {QStringLiteral("Back"), QStringLiteral("Tagasi")},
      {QStringLiteral("Forward"), QStringLiteral("Edasi")},
      {QStringLiteral("Parent Directory"), QStringLiteral("Ülemkaust")},
      {QStringLiteral("Create New Folder"), QStringLiteral("Loo uus kaust")},
      {QStringLiteral("List View"), QStringLiteral("Loend")},
      {QStringLiteral("Detail View"), QStringLiteral("Üksikasjad")},
      {QStringLiteral("Sidebar"), QStringLiteral("Külgriba")},
      {QStringLiteral("New Folder"), QStringLiteral("Uus kaust")},
      {QStringLiteral("&New Folder"), QStringLiteral("&Uus kaust")},
      {QStringLiteral("&Delete"), QStringLiteral("&Kustuta")},
      {QStringLiteral("&Rename"), QStringLiteral("&Nimeta ümber")},
      {QStringLiteral("Show &hidden files"), QStringLiteral("Näita &peidetud faile")},
      {QStringLiteral("Recent Places"), QStringLiteral("Viimati kasutatud")},
      {QStringLiteral("Remove"), QStringLiteral("Eemalda")},
      {QStringLiteral("All Files (*)"), QStringLiteral("Kõik failid (*)")},
      {QStringLiteral("Are you sure you want to delete '%1'?"), QStringLiteral("Kas tõesti kustutada '%1'?")},
      {QStringLiteral("%1 already exists.\nDo you want to replace it?"),
       QStringLiteral("%1 on juba olemas.\nKas soovid selle asendada?")},
      {QStringLiteral("Computer"), QStringLiteral("Arvuti")},
      {QStringLiteral("My Computer"), QStringLiteral("Minu arvuti")},
      {QStringLiteral("Name"), QStringLiteral("Nimi")},
      {QStringLiteral("Size"), QStringLiteral("Suurus")},
      {QStringLiteral("Type"), QStringLiteral("Tüüp")},
      {QStringLiteral("Date Modified"), QStringLiteral("Muudetud")},
      {QStringLiteral("Folder"), QStringLiteral("Kaust")},
      {QStringLiteral("Drive"), QStringLiteral("Ketas")},
      {QStringLiteral("Unknown"), QStringLiteral("Tundmatu")},
      {QStringLiteral("Go back"), QStringLiteral("Mine tagasi")},
      {QStringLiteral("Go forward"), QStringLiteral("Mine edasi")},
      {QStringLiteral("Go to the parent directory"), QStringLiteral("Mine ülemkausta")},
      {QStringLiteral("Create a New Folder"), QStringLiteral("Loo uus kaust")},
      {QStringLiteral("Change to list view mode"), QStringLiteral("Näita loendina")},
      {QStringLiteral("Change to detail view mode"), QStringLiteral("Näita üksikasjadega")},
      {QStringLiteral("List of places and bookmarks"), QStringLiteral("Kohad ja järjehoidjad")},
      {QStringLiteral("Files"), QStringLiteral("Failid")},
      {QStringLiteral("Show "), QStringLiteral("Näita ")},  // before a column's name
      {QStringLiteral("No such file or directory"), QStringLiteral("Sellist faili ega kausta ei ole")},
      // The keys of the file dialog's buttons read as the keys do.
      {QStringLiteral("Alt+Left"), QStringLiteral("Alt+Left")},
      {QStringLiteral("Alt+Right"), QStringLiteral("Alt+Right")},
      {QStringLiteral("Alt+Up"), QStringLiteral("Alt+Up")},
      // The colour dialog.
      {QStringLiteral("Select Color"), QStringLiteral("Vali värv")},
      {QStringLiteral("&Basic colors"), QStringLiteral("&Põhivärvid")},
      {QStringLiteral("&Custom colors"), QStringLiteral("&Omad värvid")},
      {QStringLiteral("&Add to Custom Colors"), QStringLiteral("&Lisa omade värvide hulka")},
      {QStringLiteral("&Pick Screen Color"), QStringLiteral("&Võta värv ekraanilt")},
      {QStringLiteral("Hu&e:"), QStringLiteral("&Toon:")},
      {QStringLiteral("&Sat:"), QStringLiteral("&Küllastus:")},
      {QStringLiteral("&Val:"), QStringLiteral("&Heledus:")},
      {QStringLiteral("&Red:"), QStringLiteral("&Punane:")},
      {QStringLiteral("&Green:"), QStringLiteral("&Roheline:")},
      {QStringLiteral("Bl&ue:"), QStringLiteral("&Sinine:")},
      {QStringLiteral("A&lpha channel:"), QStringLiteral("&Läbipaistvus:")},
      {QStringLiteral("&HTML:"), QStringLiteral("&HTML:")},
      // The edit menu of text fields (one Alt letter each), with the spin boxes' and the
      // date fields' items.
      {QStringLiteral("&Undo"), QStringLiteral("&Võta tagasi")},
      {QStringLiteral("&Redo"), QStringLiteral("&Tee uuesti")},
      {QStringLiteral("Cu&t"), QStringLiteral("&Lõika")},
      {QStringLiteral("&Copy"), QStringLiteral("&Kopeeri")},
      {QStringLiteral("Copy &Link Location"), QStringLiteral("Kopeeri lingi &aadress")},
      {QStringLiteral("&Paste"), QStringLiteral("Klee&bi")},
      {QStringLiteral("Delete"), QStringLiteral("Kustuta")},
      {QStringLiteral("Select All"), QStringLiteral("Vali kõik")},
      {QStringLiteral("&Select All"), QStringLiteral("V&ali kõik")},
      {QStringLiteral("&Step up"), QStringLiteral("&Suurenda")},
      {QStringLiteral("Step &down"), QStringLiteral("Vä&henda")},
  };
  return texts;
}

}  // namespace

// Gives the least width in pixels at which the title is still readable in the frame. With a font
// height of 16, a title 100 wide needs 100 + 96 + 40 = 236 and gets the floor of 260, while one
// 200 wide gets 336.
int MessageBoxMinimumWidth(const QFontMetrics& metrics, const QString& title) {
  // The frame's icon and its three buttons take about four title heights.
  return std::max(260, metrics.horizontalAdvance(title) + 6 * metrics.height() + 40);
}

// Qt calls this for each text it looks up, with the name of the class that asks as the context.
// The disambiguation and the plural count are ignored, so one English source has one translation
// in all of Qt's classes.
QString TEstonianStockTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  // Only contexts that begin with a capital Q are answered; the test is case-sensitive, so a
  // context such as "qor::TQorStyle" is left alone. The null string returned here makes Qt ask the
  // next translator and in the end use the source text.
  if (!context || context[0] != 'Q' || !sourceText) return {};
  // A source that is not in the table also gives a null string, so a text without an entry shows
  // in English rather than as a blank. For example, "&Yes" asked for by a Q class gives "&Jah".
  return Texts().value(QString::fromUtf8(sourceText));
}

// Can be called before every dialog: only the first call has an effect. The translator must be in
// place before a dialog is built, because dialogs look up many of their texts while they are
// constructed.
void InstallEstonianStockTexts() {
  static TEstonianStockTexts* installed = nullptr;
  if (installed) return;
  // The application object is the parent and deletes the translator when it goes.
  installed = new TEstonianStockTexts(QCoreApplication::instance());
  QCoreApplication::installTranslator(installed);
  // A native dialog takes its texts from the platform and would not ask the translator, so Qt's
  // own dialogs are used throughout.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Runs a modal box and returns the button that closed it. QMessageBox takes its size from its
// layout, so the least width is put in as a spacer of no height in a new last row across all
// columns; the layout owns it. With closeAfterMs above zero the box also closes by itself, after
// that time or on a stop signal, and answers NoButton; with zero or less it waits for the user.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton, int closeAfterMs) {
  InstallEstonianStockTexts();
  QMessageBox box(icon, title, text, buttons, parent);
  // With NoButton the choice of the default button is left to Qt.
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // A short text ("Valmis!") would make the box so narrow that the frame shows its title as
  // "...": the title and the frame's buttons set the least width.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(
        new QSpacerItem(MessageBoxMinimumWidth(box.fontMetrics(), title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
  // Declared after the box and so destroyed before it: the watch's callback holds a reference to
  // the box and must not outlive it.
  std::optional<vix::lib::TStopSignalWatch> stop;
  if (closeAfterMs > 0) {
    // The box is also the timer's context object. If the user answers first, the box is destroyed
    // and Qt drops the pending call, which would otherwise reach a box that no longer exists.
    QTimer::singleShot(closeAfterMs, &box, [&box] { box.done(QMessageBox::NoButton); });
    stop.emplace([&box](int) { box.done(QMessageBox::NoButton); });
  }
  // Blocks in a nested event loop, so timers and other events of the program run while the box is
  // open.
  const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
  // The keyboard back to the window the box stood over: no window may be active once the
  // box has gone (a window closed under it meanwhile, or the desktop gives none).
  if (parent && parent->isVisible()) parent->window()->activateWindow();
  return answer;
}

namespace {

// Qt's own file dialog over `parent` with the Estonian labels; `accept` is its accept button.
void PrepareFileDialog(QFileDialog& dialog, const QString& accept, const QString& selectedFilter) {
  // The labels below belong to Qt's own dialog, so it is asked for here as well as by the
  // application-wide attribute.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Otsi kaustast:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Faili nimi:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Faili tüüp:"));
  dialog.setLabelText(QFileDialog::Accept, accept);
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Loobu"));
  // With no entry given, the dialog stays on the first entry of its filter.
  if (!selectedFilter.isEmpty()) dialog.selectNameFilter(selectedFilter);
}

// The file the dialog chose, empty when cancelled; `selectedFilter` gets the entry in use.
QString ExecFileDialog(QFileDialog& dialog, QString* selectedFilter) {
  // The caller's filter is written only after a file has been accepted, so cancelling leaves it as
  // it was. The check for an empty list protects constFirst, which needs at least one element.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

}  // namespace

// The filter pointer works both ways: its text picks the entry to start with, and after a choice
// it holds the entry in use. It may be null, which starts on the first entry and reports nothing.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                        QString* selectedFilter) {
  InstallEstonianStockTexts();
  QFileDialog dialog(parent, caption.isEmpty() ? QStringLiteral("Ava") : caption, dir, filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Accepts only the name of a file that exists, and just one, which is why the first selected
  // file is the whole answer.
  dialog.setFileMode(QFileDialog::ExistingFile);
  PrepareFileDialog(dialog, QStringLiteral("Ava"), selectedFilter ? *selectedFilter : QString());
  return ExecFileDialog(dialog, selectedFilter);
}

// Only returns the path; writing the file is up to the caller. The filter pointer works as in
// GetOpenFileName.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& fileName, const QString& filter,
                        const QString& defaultSuffix, bool confirmOverwrite, QString* selectedFilter) {
  InstallEstonianStockTexts();
  // The path is passed as the start directory; when it ends in a file name, Qt opens that file's
  // folder and puts the name in the name field.
  QFileDialog dialog(parent, caption.isEmpty() ? QStringLiteral("Salvesta nimega") : caption, fileName, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Any name is allowed, so that a file which does not exist yet can be named.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added to a typed name that has no suffix: with "txt", "aruanne" comes back as "aruanne.txt".
  // An empty suffix adds nothing.
  dialog.setDefaultSuffix(defaultSuffix);
  // Qt's option has the opposite sense, hence the negation: with confirmOverwrite true the dialog
  // itself asks before it accepts an existing file, and a refusal keeps it open.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
  PrepareFileDialog(dialog, QStringLiteral("Salvesta"), selectedFilter ? *selectedFilter : QString());
  return ExecFileDialog(dialog, selectedFilter);
}

}  // namespace qor
