// frmCheque's layout models: loading the chosen model and saving the layout as it.
#include "documents/frmcheque_p.h"
#include "documents/layoutmodels.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace documents
{

void frmCheque::cbModelo_Click()
{
    const int index = cbModelo->currentIndex();
    if (index < 0)
        return;
    ModelSuffix = documents::modelSuffix(index);
    const StoredModel model = readModel(c.settings, chequeLayout(), index, c.locale);
    placeFields(fields(), chequeLayout(), model);
    if (model.yearOption)
        chkAno->setChecked(*model.yearOption != 0);
    Check2->setChecked(false);
    setSaveEnabled(false);
}

void frmCheque::cmdSalvar_Click()
{
    const std::optional<QString> name = askModelName(c, 971, cbModelo->currentText(), windowTitle());
    if (!name)
        return;
    const ModelToSave model{*name, fieldPositions(fields()), chkAno->isChecked()};
    saveModel(c.settings, chequeLayout(), cbModelo->currentIndex(), model, c.locale);
    Check2->setChecked(false);
    const int index = cbModelo->currentIndex();
    cbModelo->setItemText(index, *name);
    // Selecting the same entry again loads the model again.
    cbModelo_Click();
    setSaveEnabled(false);
}

} // namespace documents
