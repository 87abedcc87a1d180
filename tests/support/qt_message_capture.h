/*
 * Installs its static handler as the Qt message handler, which appends each message to the live
 * capture found through `sCurrent`. The readers work on a copy taken under the mutex, so messages
 * may arrive from other threads meanwhile. Messages are not passed on to the previous handler.
 */
#pragma once
// Captures the lines written to the Qt message log while it lives, with their level.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace talvo::test {

class QtMessageCapture {
public:
    struct Line {
        QtMsgType type;
        QString text;
    };

    QtMessageCapture() {
        // Set before the handler is installed, so that the first message already finds its
        // capture.
        sCurrent = this;
        mPrevious = qInstallMessageHandler(&QtMessageCapture::handle);
    }
    ~QtMessageCapture() {
        // The earlier handler returns before `sCurrent` is cleared. Captures must not overlap: the
        // end of an inner one would leave `sCurrent` null for the outer.
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

    QList<Line> lines() const {
        QMutexLocker lock(&mMutex);
        return mLines;
    }

    // The texts of the lines of one level, in order.
    QStringList texts(QtMsgType type) const {
        QStringList out;
        for (const Line& l : lines())
            if (l.type == type) out << l.text;
        return out;
    }
    QStringList texts() const {
        QStringList out;
        for (const Line& l : lines()) out << l.text;
        return out;
    }
    // Matches a whole line: "abc" does not match "abcd", unlike in `countContaining`.
    bool contains(const QString& text) const { return texts().contains(text); }
    int count(const QString& text) const { return texts().count(text); }
    // Lines holding part, of any level or of one.
    int countContaining(const QString& part) const {
        int n = 0;
        for (const Line& l : lines()) n += l.text.contains(part) ? 1 : 0;
        return n;
    }
    int countContaining(QtMsgType type, const QString& part) const {
        int n = 0;
        for (const Line& l : lines()) n += (l.type == type && l.text.contains(part)) ? 1 : 0;
        return n;
    }
    void clear() {
        QMutexLocker lock(&mMutex);
        mLines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        // With no live capture the message is dropped.
        if (QtMessageCapture* capture = sCurrent) {
            QMutexLocker lock(&capture->mMutex);
            capture->mLines.append({type, text});
        }
    }

    static inline QtMessageCapture* sCurrent = nullptr;
    QtMessageHandler mPrevious = nullptr;
    mutable QMutex mMutex;
    QList<Line> mLines;
};

}  // namespace talvo::test
