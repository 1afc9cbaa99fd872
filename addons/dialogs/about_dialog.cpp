#include "addons/dialogs/about_dialog.h"

#include "addons/dialogs/pictures.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr char kCopyrightYears[] = "2019-2026";
constexpr QSize kLeastRecallEmblemSize(64, 37);

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : DialogForm("About box", tr("About"), parent)
{
    // The stretches at both ends keep the pair of emblems centred.
    auto* emblems = new QHBoxLayout;
    emblems->addStretch();
    emblems->addWidget(makePicture("KWXPixmapLabel", pictures::addOnsEmblem().pixmap()));
    emblems->addSpacing(50);
    emblems->addWidget(makePicture("KWXPixmapLabel_2", pictures::midiEmblem().pixmap()));
    emblems->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeHeading());
    layout->addWidget(makeLine("upperLine"));
    layout->addLayout(emblems);
    // qVersion() names the Qt library loaded at run time, which can differ from the one built
    // against.
    layout->addWidget(makeText(
        "KWXTextLabel", tr("Built from add-ons with Qt %1. Talks to the module over MIDI.").arg(qVersion())));
    layout->addWidget(makeLine("lowerLine"));
    QLabel* recall = makePicture("LXLabel", pictures::recallEmblem().pixmap());
    recall->setMinimumSize(kLeastRecallEmblemSize);
    layout->addWidget(recall, 0, Qt::AlignHCenter);
    layout->addWidget(
        makeText("LumenExchangeTextLabel", tr("Total recall keeps the module's voices with your project.")));
    // Has to follow the layout work, since it measures what the layout needs.
    fixSize(379, 228);
}

void AboutDialog::execute()
{
    // findChild() answers null for an unknown name and the result is used at once, so renaming a
    // label in makeHeading() means changing it here too.
    findChild<QLabel*>("VersionTextLabel")->setText(tr("VANTO-ZEPH QZ Voice Editor Ver: ") + VANTO_VERSION);
    findChild<QLabel*>("CopyrightTextLabel")
        ->setText(tr("Copyright © ") + kCopyrightYears +
                  tr(" the authors of the\nVANTO-ZEPH QZ Voice Editor. All rights reserved."));
    findChild<QLabel*>("IconPixmapLabel")->setPixmap(images::find(images::kProductIcon).pixmap());
    setWindowIcon(images::find(images::kSmallProductIcon).icon());
    // Stays last: a tear-down may delete the dialog inside this call, so no member may be touched
    // after it.
    DialogForm::execute();
}

QLayout* AboutDialog::makeHeading()
{
    auto* texts = new QVBoxLayout;
    // Placeholders; execute() fills them in.
    texts->setSpacing(10);
    texts->addWidget(makeText("VersionTextLabel", tr("Version")));
    texts->addWidget(makeText("CopyrightTextLabel", tr("Copyright")));

    auto* okButton = make<QPushButton>("OKButton", tr("OK"));
    okButton->setFixedSize(60, 25);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* heading = new QHBoxLayout;
    heading->addWidget(makePicture("IconPixmapLabel", pictures::moduleEmblem().pixmap()));
    // The stretch factor of 1 gives spare width to the texts, not to the icon or the button.
    heading->addLayout(texts, 1);
    heading->addWidget(okButton);
    return heading;
}

// Texts take the width they are given and keep the height of their lines.
QLabel* AboutDialog::makeText(const char* objectName, const QString& text)
{
    auto* label = make<QLabel>(objectName, text);
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// Pictures keep their own size.
QLabel* AboutDialog::makePicture(const char* objectName, const QPixmap& pixmap)
{
    // Borrows the centred alignment from makeText(); the size policy set there is replaced below.
    QLabel* label = makeText(objectName, {});
    label->setPixmap(pixmap);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QWidget* AboutDialog::makeLine(const char* objectName)
{
    auto* line = make<QFrame>(objectName);
    // The cast keeps this an integer operation, since combining two different enum types with | is
    // deprecated in C++20.
    line->setFrameStyle(int(QFrame::HLine) | QFrame::Sunken);
    return line;
}
