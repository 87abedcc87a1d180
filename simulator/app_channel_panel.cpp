#include "simulator/app_channel_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace plix {

namespace {

// The message types the Android side sends, by name.
struct MessageType {
    int type;
    const char* name;
};
constexpr MessageType kTypes[] = {
    {1, "1 App opened / closed"},  {3, "3 State refresh"},     {5, "5 User action"},
    {16, "16 Language"},           {17, "17 Keyboard char"},   {19, "19 Fly-out lock"},
    {21, "21 Theme"},              {22, "22 Volume limits"},   {23, "23 Volume data"},
    {24, "24 XKV disable"},        {25, "25 Special key"},     {26, "26 Keyboard open ack"},
};

}  // namespace

AppChannelPanelWidget::AppChannelPanelWidget(Sender send, QWidget* parent) : QWidget(parent), mSend(std::move(send)) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    mType = new QComboBox(this);
    mType->setObjectName(QStringLiteral("MessageType"));
    for (const MessageType& type : kTypes) mType->addItem(QString::fromLatin1(type.name), type.type);
    grid->addWidget(new QLabel(QStringLiteral("Message"), this), 0, 0);
    grid->addWidget(mType, 0, 1, 1, 4);
    for (int i = 0; i < 4; ++i) {
        mBytes[i] = new QSpinBox(this);
        mBytes[i]->setRange(0, 255);
        mBytes[i]->setObjectName(QStringLiteral("Byte%1").arg(i));
        grid->addWidget(new QLabel(QStringLiteral("Byte %1").arg(i), this), 1, i + 1);
        grid->addWidget(mBytes[i], 2, i + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Bytes"), this), 2, 0);
    auto* sendButton = new QPushButton(QStringLiteral("Send"), this);
    sendButton->setObjectName(QStringLiteral("Send"));
    grid->addWidget(sendButton, 3, 4);
    layout->addLayout(grid);
    mLines = new QListWidget(this);
    mLines->setObjectName(QStringLiteral("Messages"));
    layout->addWidget(mLines, 1);

    mBytes[0]->setValue(kTypes[0].type);
    connect(mType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { mBytes[0]->setValue(mType->itemData(index).toInt()); });
    connect(sendButton, &QPushButton::clicked, this, &AppChannelPanelWidget::sendComposed);
}

QString AppChannelPanelWidget::formatMessage(const Message& message) {
    QStringList bytes;
    for (std::uint8_t byte : message) bytes << QString::number(byte);
    return QStringLiteral("[%1]").arg(bytes.join(QStringLiteral(", ")));
}

void AppChannelPanelWidget::compose(const Message& message) {
    for (int i = 0; i < 4; ++i) mBytes[i]->setValue(i < static_cast<int>(message.size()) ? message[i] : 0);
}

void AppChannelPanelWidget::sendComposed() {
    Message message;
    for (QSpinBox* byte : mBytes) message.push_back(static_cast<std::uint8_t>(byte->value()));
    addLine(QStringLiteral("Android -> HMI: %1").arg(formatMessage(message)));
    if (mSend) mSend(message);
}

void AppChannelPanelWidget::showSent(const Message& message) {
    const QString line = QStringLiteral("HMI -> Android: %1").arg(formatMessage(message));
    if (QThread::currentThread() == thread()) {
        addLine(line);
        return;
    }
    QPointer<AppChannelPanelWidget> guarded(this);
    QMetaObject::invokeMethod(
        this,
        [guarded, line]() {
            if (guarded) guarded->addLine(line);
        },
        Qt::QueuedConnection);
}

void AppChannelPanelWidget::addLine(const QString& line) {
    mLines->addItem(line);
    mLines->scrollToBottom();
}

QStringList AppChannelPanelWidget::lines() const {
    QStringList all;
    for (int i = 0; i < mLines->count(); ++i) all << mLines->item(i)->text();
    return all;
}

}  // namespace plix
