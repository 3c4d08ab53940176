#pragma once

#include <QString>

// The four operations of the run buttons, in the order of the buttons cmdFrmmain(0) to (3).
enum class RunOperation { AddName, ConvName, ConvRange, DelRange };

enum class AddPlace { Front, Back, BeforeLastFour };
enum class DeleteSide { Front, Back };

// The values of the window's input fields that the four operations read.
struct RunFields {
    // Add group: txtPosition(0) and the option buttons optBtn(0), optBtn(1), optBtn(4).
    QString addText;
    AddPlace addPlace = AddPlace::Front;

    // Replace group: txtPosition(1), txtPosition(3), chkStr1.
    QString searchText;
    QString replaceText;
    bool replaceExact = false;

    // Replace-range group: txtRange(0), txtRange(1), txtPosition(4), chkStr2.
    QString rangeStart;
    QString rangeEnd;
    QString rangeReplace;
    bool rangeExact = false;

    // Delete-range group: txtPosition(2), optBtn(2) and optBtn(3).
    QString deleteCount;
    DeleteSide deleteSide = DeleteSide::Front;
};
