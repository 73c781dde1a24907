#pragma once

// The area, m², that an element's size input stands for (one window or door, before its quantity):
// mode 0 ("尺寸") length × the second size (height or width), mode 2 ("同房间面积") the floor
// area of the element's room, mode 1 ("面积") and any other mode the entered area. The calculation,
// the calculation and heating books, the energy checks and the pages all take areas from here, so
// that a book never prints another area than the one the loads were computed on.
double ElementArea(int mode, double length, double second, double area, double roomArea);
