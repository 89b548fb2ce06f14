#include "ui/UIAttractor.h"
