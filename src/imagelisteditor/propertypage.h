#pragma once
// What the image-list editor's dialog and its pages share: the dialog creates each page, raises
// PropertyPage_Initialize once, PropertyPage_SelectionChanged whenever the page is shown for the
// open list, and PropertyPage_ApplyChanges on Apply (or on OK while the page is marked changed).
// A page reads and changes SelectedControls(0) only, and marks itself changed through setChanged,
// which enables the dialog's Apply button.
#include "controls/imagelist/rkonimagelist.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace app
{
class Dialogs;
}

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

Q_SIGNALS:
    void changedMarked(bool changed);

protected:
    app::Dialogs &dialogs() const { return m_dialogs; }

private:
    app::Dialogs &m_dialogs;
    QList<controls::rkonImageList *> m_selected;
    bool m_changed = false;
};

} // namespace imagelisteditor
