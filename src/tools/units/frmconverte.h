#pragma once
// frmConverte: the unit converter's window. It shows the ConverterForm model: the value box with
// its key filter, the list of source units and the four result rows; Enter on a result copies it.
// It stays open when it loses activation.
#include "tools/common/toolwindow.h"
#include "tools/units/converterform.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;

namespace tools
{

class frmConverte final : public ToolWindow
{
    Q_OBJECT
public:
    explicit frmConverte(ToolContext context);
    ~frmConverte() override;

    void Form_Load() override;
    const units::ConverterForm &model() const { return *m_model; }

protected:
    void controlKeyPress(QWidget *control, int &keyAscii) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showModel();

    std::unique_ptr<units::ConverterForm> m_model;
    QLineEdit *txtValor1 = nullptr;
    QListWidget *lstTipo = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, 4> lblResult{};
    std::array<QLineEdit *, 4> txtResult{};
    bool m_showing = false;
};

} // namespace tools
