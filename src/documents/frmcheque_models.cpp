// frmCheque's layout models: loading the chosen model and saving the layout as it.
#include "documents/frmcheque_p.h"
#include "documents/layoutmodels.h"
#include "documents/payees.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>

namespace documents
{

void frmCheque::cbModelo_Click()
{
    const int index = cbModelo->currentIndex();
    if (index < 0)
        return;
    ModelSuffix = documents::modelSuffix(index);
    const StoredModel model = readModel(c.settings, chequeLayout(), index, c.locale);
    int rowTop = m_fields[Valor]->y();
    for (int i = 0; i < FieldCount; ++i) {
        QLineEdit *f = m_fields[i];
        const FieldPlace &place = model.places.value(i);
        int top = f->y();
        if (chequeLayout().fields[i].top) {
            if (place.top)
                top = int(std::lround(*place.top));
            rowTop = top;
        } else {
            top = rowTop;
        }
        const int left = place.left ? int(std::lround(*place.left)) : f->x();
        f->move(left, top);
    }
    if (model.yearOption)
        chkAno->setChecked(*model.yearOption != 0);
    Check2->setChecked(false);
    setSaveEnabled(false);
}

void frmCheque::cmdSalvar_Click()
{
    QString name;
    {
        const OwnWindow own(*this);
        name = c.dialogs
                   .input(c.catalogue.GetMessageText(971), c.catalogue.GetMessageText(972),
                          cbModelo->currentText())
                   .toUpper();
    }
    name = singleLine(name);
    if (name.trimmed().isEmpty()) {
        const OwnWindow own(*this);
        c.dialogs.message(c.catalogue.GetMessageText(944), app::MsgButtons::Ok, app::MsgIcon::Critical,
                          windowTitle());
        return;
    }
    ModelToSave model{name, {}, chkAno->isChecked()};
    for (QLineEdit *f : m_fields)
        model.positions.append({double(f->y()), double(f->x())});
    saveModel(c.settings, chequeLayout(), cbModelo->currentIndex(), model, c.locale);
    Check2->setChecked(false);
    const int index = cbModelo->currentIndex();
    cbModelo->setItemText(index, name);
    // Selecting the same entry again loads the model again.
    cbModelo_Click();
    setSaveEnabled(false);
}

} // namespace documents
