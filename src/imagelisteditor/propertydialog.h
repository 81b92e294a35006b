#pragma once
// The editor's window: the pages it is given as tabs over the open image list, the list's design
// box with its image count and its file's name, Open, Save and Save As, and OK, Cancel and Apply.
//
// Apply is enabled while a page is marked changed. Apply, and OK, apply every page marked changed
// (a page that refuses keeps its mark, is brought to the front, and OK then stays open); OK then
// saves the list when it has unsaved changes and closes. Save and Save As apply the pages first too. Cancel,
// the window's close button and Open first ask whether unsaved changes of the list are to be saved. A list
// never saved asks for a file name; a failed save shows why and leaves the file as it was. A file
// that could not be read whole says so when opened, and a save asks before it replaces that file.
#include "app/commondialog.h"
#include "app/dialogs.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTabWidget;

namespace imagelisteditor
{

class ImageListDocument;
class PropertyPage;

class PropertyDialog final : public QDialog
{
    Q_OBJECT
public:
    // The dialog takes the pages over; `dialogs` and `document` must outlive it.
    PropertyDialog(app::Dialogs &dialogs, ImageListDocument &document, const QList<PropertyPage *> &pages,
                   app::FileDialogRunner files = app::qtFileDialogRunner(), QWidget *parent = nullptr);

    const QList<PropertyPage *> &pages() const { return m_pages; }

    // Apply: true when every changed page applied.
    bool applyChanges();
    // Save: to the list's file, or to a name asked for. True when written.
    bool save();
    bool saveAs();
    // Open: asks for a file and opens it in place of the list. True when a file was opened.
    bool openFile();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Closing or replacing the list: true when its unsaved changes were saved or may go.
    bool mayDiscard();
    // Saving to `path`: true unless that replaces a file with icons that could not be read and
    // the user says no.
    bool mayReplace(const QString &path);
    void pageShown(int index);
    void listReplaced();
    void refresh();
    // The list's file name, shortened in the middle to the room beside the design box.
    void showFileName();
    void showMessage(const QString &text);

    app::Dialogs &m_dialogs;
    ImageListDocument &m_document;
    QList<PropertyPage *> m_pages;
    app::FileDialogRunner m_files;

    QTabWidget *m_tabs;
    QLabel *m_designBox;
    QLabel *m_fileName;
    QPushButton *cmdOpen;
    QPushButton *cmdSave;
    QPushButton *cmdSaveAs;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdApply;
};

} // namespace imagelisteditor
