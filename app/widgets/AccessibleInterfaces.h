#pragma once

// Makes assistive tools see the window's own widgets for what they are: the window as a frame,
// the status line as a status bar, the spinner as a spin box with its value and range, and a
// spoken notice as a notification. Installs itself once; later calls do nothing.
void installAccessibleInterfaces();
