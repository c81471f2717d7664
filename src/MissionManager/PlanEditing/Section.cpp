#include "Section.h"

Section::Section(PlanMasterController *masterController, QObject *parent)
    : QObject(parent)
    , _masterController(masterController)
{
}

#include "moc_Section.cpp"
