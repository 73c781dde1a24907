#include "model/ElementArea.h"

double ElementArea(int mode, double length, double second, double area, double roomArea)
{
    if (mode == 0)
        return length * second;
    if (mode == 2)
        return roomArea;
    return area;
}
