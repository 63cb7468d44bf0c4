#pragma once
// The desktop's save dialog answered as a person answers it, for a ModalGuard's set_answer: in
// `folder`, `name` is typed into the file name box and Save pressed; a question whether to replace
// a file is kept in `questions` and answered Yes or No as `replace` says. After a No the person
// gives up and closes the dialog.

#include <functional>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace test_support {

inline std::function<bool(QWidget&)> save_dialog_answer(const QString& folder, const QString& name,
                                                        bool replace, QStringList& questions) {
    return [folder, name, replace, &questions](QWidget& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->setDirectory(folder);
            auto* box = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!box) return false;
            box->setText(name);
            // Save pressed: the dialog asks its own question, if any, before this returns.
            QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
            if (files->isVisible()) files->reject();
            return true;
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            questions << box->text();
            QAbstractButton* button = box->button(replace ? QMessageBox::Yes : QMessageBox::No);
            if (!button) return false;
            button->click();
            return true;
        }
        return false;
    };
}

}  // namespace test_support
