#pragma once

#include "platform/FolderPicker.h"

class QWidget;

// The real folder picker: the toolkit's folder dialog, modal to its owner, showing folders only,
// with the instruction "フォルダを指定してください。" as its caption.
class DialogFolderPicker final : public FolderPicker {
public:
    // owner is the main window; it must outlive the picker.
    explicit DialogFolderPicker(QWidget *owner)
        : m_owner(owner)
    {
    }

    QString pickFolder(const QString &start) override;

private:
    QWidget *m_owner;
};
