#pragma once

// The four operations of the run buttons, in the order of the buttons cmdFrmmain(0) to (3).
enum class RunOperation { AddName, ConvName, ConvRange, DelRange };
