#pragma once
// frmCheque, the cheque window: a 1:1 model of a bank cheque in pixels, filled with the
// calculator's amount and its words over two lines. It keeps nine named layout models, moves its
// fields in adjust mode, offers known payees, prints itself and exports its layouts. The logic
// lives beside it (layout models, word lines, field adjusting, payees, export); this class wires
// the controls to it.
#include "app/commondialog.h"
#include "documents/adjustmode.h"
#include "documents/currentprinter.h"
#include "documents/docwindow.h"
#include "documents/fieldadjust.h"
#include "tools/common/toolwindow.h"

#include <QSize>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace controls
{
class XPButton;
}

namespace documents
{

// What the cheque window needs beyond every tool window's context.
struct ChequeServices {
    DocumentPrinting &printing;
    // The folder the export's save dialog opens in (the program's own folder is read-only).
    QString exportFolder;
    app::FileDialogRunner fileDialog = app::qtFileDialogRunner();
};

class frmCheque final : public tools::ToolWindow
{
    Q_OBJECT
public:
    // The eight printable fields, in the order every procedure visits them.
    enum Field { Valor, Extenso1, Extenso2, Favorecido, Cidade, Dia, Mes, Ano, FieldCount };
    // The client area as designed: the cheque's size in pixels.
    static constexpr QSize DesignSize{658, 284};
    // The cheque prints upright, whatever its layout and the printer.
    static constexpr QPageLayout::Orientation PageOrientation = QPageLayout::Portrait;
    // Selected fields are painted light cyan (&HFFFFC0), others white.
    static QColor selectedColor() { return selectedFieldColor(); }

    frmCheque(tools::ToolContext context, ChequeServices services, QWidget *parent = nullptr);
    ~frmCheque() override;

    // What the main window hands over before the window is shown.
    void setValor(const QString &text);
    void setTag(const QString &tag) { m_tag = tag; }
    QString tag() const { return m_tag; }
    void receive(const mainwindow::DocumentHandOver &handOver) override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int &keyAscii) override;
    void Form_KeyDown(int keyCode) override;
    // The close steps, while the window is still shown: its size, the unsaved-layout question.
    void Form_QueryUnload() override;

    void chkAno_Click();
    void chkNegrito_Click();
    void cbModelo_Click();
    void cmdSalvar_Click();

    void Check2_Click();
    void Form_MouseDown(int Button, QPoint at);
    void Form_MouseMove(int Button, QPoint at);
    void Form_MouseUp();
    void ClearFieldSelection();
    // A field's MouseMove hook: the drag step, the cursor, and the date row's Top.
    void field_MouseMove(Field field, int Button, QPoint cursor);

    void txtFavorecido_Change();
    void txtFavorecido_KeyDown(int KeyCode);
    void lstFavorecido_Click();
    void lstFavorecido_GotFocus();
    void lstFavorecido_LostFocus();
    void lstFavorecido_KeyDown(int KeyCode);
    void txtCidade_GotFocus();

    void cmdConf_Click();
    void cmdImprimir_Click();
    void cmdBackup_Click();

    QLineEdit *field(Field f) const { return m_fields[f]; }
    const RubberBand &band() const { return m_adjust->band(); }
    QString modelSuffix() const { return ModelSuffix; }

protected:
    bool unloadMustWait() const override { return m_busy > 0; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void startAdjustMode();
    void activationSteps();
    // The amount in words over the two words lines, with as much filler as each field holds.
    void showWordLines();
    QList<QLineEdit *> fields() const { return {m_fields.begin(), m_fields.end()}; }
    bool adjustEvent(QObject *watched, QEvent *event);
    bool payeeEvent(QObject *watched, QEvent *event);
    void setFieldText(Field f, const QString &text);
    void markUnsaved() { setSaveEnabled(true); }
    void setSaveEnabled(bool enabled);
    void savedGeometry();
    double windowHeightTwips() const;
    double windowWidthTwips() const;
    bool wordsFit();
    void hideForPrinting();
    bool addPayee();

    const tools::ToolContext &c;
    ChequeServices s;
    std::array<QLineEdit *, FieldCount> m_fields{};
    QListWidget *lstFavorecido = nullptr;
    controls::XPButton *cmdConf = nullptr, *cmdImprimir = nullptr, *cmdBackup = nullptr, *cmdSalvar = nullptr;
    QLabel *lblCopias = nullptr, *lblAviso = nullptr, *lblLocal = nullptr;
    QComboBox *lstCopias = nullptr, *cbModelo = nullptr;
    QCheckBox *chkNegrito = nullptr, *chkAno = nullptr, *Check2 = nullptr;

    QString m_tag;
    QString ModelSuffix;
    QStringList m_payees; // the list's entries, in its sorted order
    QString m_listTag;    // lstFavorecido.Tag: "1" while the list has the focus
    // Made as the window's last building step; the handlers that use it run from its first showing.
    std::optional<AdjustMode> m_adjust;
    int m_busy = 0; // handlers running; a close waits for them
    bool m_printing = false;
};

} // namespace documents
