// frmPromissoria's layout models: loading the chosen model and saving the layout as it.
#include "documents/frmpromissoria.h"
#include "documents/notelayout.h"

#include "controls/button/xpbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace documents
{

void frmPromissoria::cbModelo_Click()
{
    const int index = cbModelo->currentIndex();
    if (index < 0)
        return;
    ModelSuffix = documents::modelSuffix(index);
    placeFields(fields(), noteLayout(), readModel(c.settings, noteLayout(), index, c.locale));
    Check2->setChecked(false);
    setSaveEnabled(false);
}

void frmPromissoria::cmdSalvar_Click()
{
    const std::optional<QString> name = askModelName(c, 973, cbModelo->currentText(), windowTitle());
    if (!name)
        return;
    saveModel(c.settings, noteLayout(), cbModelo->currentIndex(), {*name, fieldPositions(fields())},
              c.locale);
    Check2->setChecked(false);
    cbModelo->setItemText(cbModelo->currentIndex(), *name);
    // Selecting the same entry again loads the model again.
    cbModelo_Click();
    setSaveEnabled(false);
}

} // namespace documents
