#include "pages/TRoomForm.h"

// Stand-in handlers until the room page's own handlers arrive.
double TRoomForm::GetPeopleCount(int) const { return 0; }
double TRoomForm::GetFreshAirVolume(int) const { return 0; }
void TRoomForm::ShowFreshAirVolume() {}
void TRoomForm::RoomUseChanged(int, const QString&, const QString&) {}
void TRoomForm::Edit_InputTypeofPeopleDensityChange() {}
void TRoomForm::Edit_InputTypeofOutsideAirSupplyChange() {}
void TRoomForm::Edit_PeopleDensityChange() {}
void TRoomForm::Edit_OutsideAirSupplyChange() {}
void TRoomForm::SelectivityFram1Edit_AreaChange() {}
void TRoomForm::FormShow() {}
void TRoomForm::Edit_EnclosureCoolIndexChange() {}
void TRoomForm::ControlStringGrid1SetEditText(int, int, const QString&) {}
void TRoomForm::Edit_HeightChange() {}
void TRoomForm::CheckBox_Is_WHClick() {}
void TRoomForm::CheckBox2Click() {}
void TRoomForm::CkeckBox1_IsFenCengAirClick() {}
void TRoomForm::CheckBox3Click() {}
void TRoomForm::CheckBox5Click() {}
void TRoomForm::CheckBox_IsHouseholdMeteringClick() {}
void TRoomForm::CkeckBox_NewWindNodeClick() {}
void TRoomForm::EleMaterialEdit1Panel1Click() {}
void TRoomForm::ScheduleFram1FlatButton1Click() {}
void TRoomForm::ScheduleFram2FlatButton1Click() {}
void TRoomForm::ScheduleFram4FlatButton1Click() {}
void TRoomForm::BMPButton2Click() {}
void TRoomForm::Button1Click() {}
void TRoomForm::ConnectHandlers() {}
