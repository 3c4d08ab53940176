#pragma once

// Makes assistive tools see the window's own widgets for what they are: the window as a frame,
// the status line as a status bar, and the spinner as a spin box with its value and range. Installs
// itself once; later calls do nothing.
void installAccessibleInterfaces();
