/*
 * Holds what each document widget test sets up and tears down: start must run before any other
 * member, since path, write, bytes, type, text and title all reach through dir or window. stop
 * undoes start in reverse, the window first, so the window is gone before the scripted platform it
 * talks to.
 */
#pragma once

// Shared by the document widget tests: a real main window on the offscreen platform, files in a
// temporary folder, and the person's answers through the scripted platform.

#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

#include <memory>

struct DocumentTestKit {
    std::unique_ptr<WindowMain> window;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedScriptedPlatform> person;

    void start()
    {
        // Test mode points QStandardPaths at test locations, so nothing the window stores lands
        // among the person's own settings.
        QStandardPaths::setTestModeEnabled(true);
        dir = std::make_unique<QTemporaryDir>();
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        // Starts every test from the title the tables expect for a clean untitled document,
        // whatever the window set on construction.
        window->setWindowTitle(QStringLiteral("Parlavox - Untitled.txt"));
        window->show();
    }
    void stop()
    {
        // The window goes first while the scripted platform and the folder it may still touch
        // exist.
        window.reset();
        person.reset();
        dir.reset();
    }

    QString path(const QString &name) const { return dir->filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return path(name);
    }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    void type(const QString &text) { QTest::keyClicks(window->EditFieldMemo, text); }
    QString text() const { return window->DocumentText(); }
    QString title() const { return window->windowTitle(); }

    // Answers the prompt on screen by clicking one of its buttons.
    static std::function<void(QDialog &)> click(const QString &expectedPrompt, const QString &button)
    {
        // Captures by value because the handler runs later, when the dialog opens; the button is
        // found by object name, and a failed check returns from the handler only, with the failure
        // recorded.
        return [expectedPrompt, button](QDialog &dialog) {
            QCOMPARE(dialog.objectName(), expectedPrompt);
            auto *b = dialog.findChild<QPushButton *>(button);
            QVERIFY2(b, qPrintable(button));
            b->click();
        };
    }
};
