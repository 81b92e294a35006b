/*
 * Builds the editor window around an ImageListDocument and the pages it is given, and ties the
 * pages' apply state to the document's file operations. Each page's changedMarked signal and the
 * document's changed signal run refresh, which repaints the design box and the file name and
 * enables Apply while any page is marked changed. Save, Save As and OK first run applyChanges,
 * which applies marked pages in tab order and stops at the first refusal; Open, Cancel and OK ask
 * about unsaved list changes through mayDiscard or save. When the document replaces its list,
 * listReplaced points every page at the new list and clears their marks.
 */
#include "imagelisteditor/propertydialog.h"
#include "app/commandchords.h"
#include "imagelisteditor/imagelistdocument.h"
#include "imagelisteditor/propertypage.h"
#include "platform/fonts.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace imagelisteditor
{

namespace
{

const QString FileFilter = QStringLiteral("Image Lists (*.til)|*.til|All Files (*.*)|*.*");
const QString DefaultExtension = QStringLiteral("til");

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default is off so Enter reaches only cmdOK, the one default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PropertyDialog::PropertyDialog(app::Dialogs &dialogs, ImageListDocument &document,
                               const QList<PropertyPage *> &pages, app::FileDialogRunner files,
                               QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_document(document), m_pages(pages), m_files(std::move(files))
{
    // The window fonts are loaded before the Tahoma font below is asked for.
    platform::loadWindowFonts();
    setObjectName(QStringLiteral("PropertyDialog"));
    setWindowTitle(editorName());
    setFont(platform::tahoma(8.25));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabPages"));
    for (PropertyPage *page : m_pages) {
        m_tabs->addTab(page, page->caption());
        // Any mark or unmark on a page runs refresh, which enables or disables Apply.
        connect(page, &PropertyPage::changedMarked, this, &PropertyDialog::refresh);
    }

    m_designBox = new QLabel(this);
    m_designBox->setObjectName(QStringLiteral("designBox"));
    m_designBox->setFixedSize(controls::rkonImageList::DesignSide, controls::rkonImageList::DesignSide);
    m_fileName = new QLabel(this);
    m_fileName->setObjectName(QStringLiteral("lblFileName"));
    m_fileName->setTextFormat(Qt::PlainText);
    // However long the file's name, the window keeps its size: the name is shortened to fit.
    m_fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Resizes of the label reach eventFilter, which shortens the name again to the new width.
    m_fileName->installEventFilter(this);

    cmdOpen = button(this, "cmdOpen", QStringLiteral("&Open..."));
    // Access keys the pages do not use: the page in front shares the window with these buttons.
    cmdSave = button(this, "cmdSave", QStringLiteral("Sa&ve"));
    cmdSaveAs = button(this, "cmdSaveAs", QStringLiteral("Sav&e As..."));
    cmdOK = button(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdApply = button(this, "cmdApply", QStringLiteral("Apply"));

    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_designBox);
    listRow->addWidget(m_fileName, 1);
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *b : {cmdOpen, cmdSave, cmdSaveAs})
        buttonRow->addWidget(b);
    buttonRow->addStretch(1);
    for (QPushButton *b : {cmdOK, cmdCancel, cmdApply})
        buttonRow->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(listRow);
    layout->addLayout(buttonRow);
    // The window takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOpen, &QPushButton::clicked, this, &PropertyDialog::openFile);
    // What the pages show is what is saved: a change not yet applied goes along.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (applyChanges())
            save();
    });
    connect(cmdSaveAs, &QPushButton::clicked, this, [this] {
        if (applyChanges())
            saveAs();
    });
    connect(cmdOK, &QPushButton::clicked, this, &PropertyDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &PropertyDialog::reject);
    // The result is not needed here: a refusing page has already been brought to the front.
    connect(cmdApply, &QPushButton::clicked, this, &PropertyDialog::applyChanges);
    connect(&m_document, &ImageListDocument::listReplaced, this, &PropertyDialog::listReplaced);
    connect(&m_document, &ImageListDocument::changed, this, &PropertyDialog::refresh);

    // Each page is pointed at the list before PropertyPage_Initialize, so initialising can read
    // it.
    for (PropertyPage *page : m_pages) {
        page->setSelectedControls({&m_document.list()});
        page->PropertyPage_Initialize();
    }
    // Connected only after the pages are initialised, then called once by hand for the tab shown
    // first.
    connect(m_tabs, &QTabWidget::currentChanged, this, &PropertyDialog::pageShown);
    pageShown(m_tabs->currentIndex());
    refresh();
    app::dropCommandChords(*this);
}

// m_pages.value gives null for an index outside the list, such as -1 when there are no tabs.
void PropertyDialog::pageShown(int index)
{
    // A page holding changes not yet applied keeps them.
    if (PropertyPage *page = m_pages.value(index); page && !page->Changed())
        page->PropertyPage_SelectionChanged();
}

void PropertyDialog::listReplaced()
{
    // Whatever the pages held was for the list that is gone.
    for (PropertyPage *page : m_pages) {
        page->setSelectedControls({&m_document.list()});
        // setChanged(false) emits changedMarked for each page that was marked, so refresh turns
        // Apply off.
        page->setChanged(false);
    }
    pageShown(m_tabs->currentIndex());
}

void PropertyDialog::refresh()
{
    // The design box shows whatever the list paints for itself, its image count included.
    m_designBox->setPixmap(QPixmap::fromImage(m_document.list().UserControl_Paint()));
    showFileName();
    // The tool tip holds the full path, and is empty for a list never saved.
    m_fileName->setToolTip(m_document.path().isEmpty() ? QString()
                                                       : QFileInfo(m_document.path()).absoluteFilePath());
    bool anyChanged = false;
    for (const PropertyPage *page : m_pages)
        anyChanged = anyChanged || page->Changed();
    cmdApply->setEnabled(anyChanged);
}

void PropertyDialog::showFileName()
{
    const QString unsaved = m_document.hasUnsavedChanges() ? QStringLiteral(" *") : QString();
    const QFontMetrics metrics = m_fileName->fontMetrics();
    // The width of " *" is held back, so shortening the name never cuts off the unsaved marker.
    const int room = m_fileName->width() - metrics.horizontalAdvance(unsaved);
    m_fileName->setText(metrics.elidedText(m_document.displayName(), Qt::ElideMiddle, room) + unsaved);
}

bool PropertyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fileName && event->type() == QEvent::Resize)
        showFileName();
    // The event is always passed on; the filter only reacts to it.
    return QDialog::eventFilter(watched, event);
}

void PropertyDialog::showMessage(const QString &text)
{
    m_dialogs.message(text, app::MsgButtons::Ok, app::MsgIcon::Exclamation, editorName());
}

bool PropertyDialog::applyChanges()
{
    // Pages after a refusing one are neither applied nor cleared, while earlier pages have already
    // lost their marks.
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        PropertyPage *page = m_pages[i];
        if (!page->Changed())
            continue;
        page->PropertyPage_ApplyChanges();
        // takeApplyRefused also resets the flag, so the next apply starts without it.
        if (page->takeApplyRefused()) {
            m_tabs->setCurrentIndex(int(i));
            refresh();
            return false;
        }
        page->setChanged(false);
    }
    // The page in front shows the list as it now is (a size box's "32.5" as the 32 applied).
    pageShown(m_tabs->currentIndex());
    refresh();
    return true;
}

bool PropertyDialog::save()
{
    // A list never saved goes through saveAs to get a name.
    if (m_document.path().isEmpty())
        return saveAs();
    if (!mayReplace(m_document.path()))
        return false;
    // The document returns a message only on failure; an empty optional means the file was
    // written.
    if (const std::optional<QString> failure = m_document.saveAs(m_document.path())) {
        showMessage(*failure);
        return false;
    }
    return true;
}

bool PropertyDialog::saveAs()
{
    // The dialog starts from the list's current path, empty when never saved.
    QString fileName = m_document.path();
    QString fileTitle;
    if (!app::ShowFileDialog(fileName, fileTitle, false, false, false, true, FileFilter, 1, QString(),
                             QStringLiteral("Save Image List As"), DefaultExtension, this,
                             app::ofn::OverwritePrompt, false, m_files))
        return false;
    // The dialog's overwrite prompt covers any existing file; mayReplace asks again only when the
    // document has its own question about that path.
    if (!mayReplace(fileName))
        return false;
    if (const std::optional<QString> failure = m_document.saveAs(fileName)) {
        showMessage(*failure);
        return false;
    }
    return true;
}

bool PropertyDialog::openFile()
{
    // A Cancel, or a save that fails or is cancelled, stops the open before any file dialog shows.
    if (!mayDiscard())
        return false;
    QString fileName;
    QString fileTitle;
    // The dialog starts in the current file's folder, or its own default for a list never saved.
    const QString folder =
        m_document.path().isEmpty() ? QString() : QFileInfo(m_document.path()).absolutePath();
    if (!app::ShowFileDialog(fileName, fileTitle, true, false, false, true, FileFilter, 1, folder,
                             QStringLiteral("Open Image List"), DefaultExtension, this, 0, true, m_files))
        return false;
    if (const std::optional<QString> failure = m_document.open(fileName)) {
        showMessage(*failure);
        return false;
    }
    // A file read only in part is still open at this point; the notice follows and the result
    // stays true.
    if (const std::optional<QString> notice = m_document.unreadNotice())
        showMessage(*notice);
    return true;
}

bool PropertyDialog::mayReplace(const QString &path)
{
    const std::optional<QString> question = m_document.replaceQuestion(path);
    // With no question from the document nothing is asked; otherwise only Yes allows the write.
    return !question || m_dialogs.message(*question, app::MsgButtons::YesNo, app::MsgIcon::Exclamation,
                                          editorName(), 2) == app::MsgResult::Yes;
}

bool PropertyDialog::mayDiscard()
{
    if (!m_document.hasUnsavedChanges())
        return true;
    const app::MsgResult answer = m_dialogs.message(
        QStringLiteral("Do you want to save the changes to \"%1\"?").arg(m_document.displayName()),
        app::MsgButtons::YesNoCancel, app::MsgIcon::Exclamation, editorName());
    // Yes saves, and a failed or cancelled save keeps the window or list; No lets the changes go;
    // Cancel keeps everything.
    if (answer == app::MsgResult::Yes)
        return save();
    return answer == app::MsgResult::No;
}

void PropertyDialog::accept()
{
    if (!applyChanges())
        return;
    // A list with no unsaved changes closes without writing; one that needs a name asks for it
    // through save.
    if (m_document.hasUnsavedChanges() && !save())
        return;
    QDialog::accept();
}

void PropertyDialog::reject()
{
    if (mayDiscard())
        QDialog::reject();
}

} // namespace imagelisteditor
