#pragma once
// What the image-list editor's dialog and its pages share: the dialog creates each page, raises
// PropertyPage_Initialize once, PropertyPage_SelectionChanged whenever the page is shown for the
// open list, and PropertyPage_ApplyChanges on Apply (or on OK while the page is marked changed).
// A page reads and changes SelectedControls(0) only, and marks itself changed through setChanged,
// which enables the dialog's Apply button.
#include "app/dialogs.h"
#include "controls/imagelist/rkonimagelist.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <utility>

namespace imagelisteditor
{

// The editor's name: the title of its window and of every box its pages show.
QString editorName();

class PropertyPage : public QWidget
{
    Q_OBJECT
public:
    // Boxes go through `dialogs`, which must outlive the page.
    PropertyPage(app::Dialogs &dialogs, QWidget *parent = nullptr);

    // The tab's caption ("Properties", "Images").
    virtual QString caption() const = 0;

    virtual void PropertyPage_Initialize() {}
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}

    // The lists the dialog edits; the pages use the first one only. Set by the dialog before it
    // raises PropertyPage_SelectionChanged.
    void setSelectedControls(const QList<controls::rkonImageList *> &lists) { m_selected = lists; }
    controls::rkonImageList *SelectedControls(int index) const { return m_selected.value(index); }
    qsizetype selectedCount() const { return m_selected.size(); }

    bool Changed() const { return m_changed; }
    // Marking the page changed enables Apply; the dialog clears the mark after an apply.
    void setChanged(bool changed);

    // True once after an apply that the page refused (a bad entry, a No to its question, a
    // change it could not make): the dialog then keeps the page marked changed and stays open.
    bool takeApplyRefused() { return std::exchange(m_applyRefused, false); }

Q_SIGNALS:
    void changedMarked(bool changed);

protected:
    app::Dialogs &dialogs() const { return m_dialogs; }
    // A box titled with the editor's name.
    app::MsgResult message(const QString &text, app::MsgButtons buttons, app::MsgIcon icon) const;
    // Called from PropertyPage_ApplyChanges when the page applies nothing or not all of it.
    void refuseApply() { m_applyRefused = true; }

private:
    app::Dialogs &m_dialogs;
    QList<controls::rkonImageList *> m_selected;
    bool m_changed = false;
    bool m_applyRefused = false;
};

} // namespace imagelisteditor
