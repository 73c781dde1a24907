-- Room uses and storey uses of the system data. Record IDs (stable), room uses:
-- 1 办公室, 2 高档办公室、设计室, 3 会议室, 4 旅馆客房, 5 大堂、四季厅, 6 百货商场,
-- 7 超市营业厅(一般超市), 8 餐厅(中餐厅), 9 宴会厅、多功能厅, 10 教室, 11 病房, 12 诊室、治疗室,
-- 13 候诊室、挂号厅, 14 阅览室(图书馆), 15 健身房, 16 影剧院、音乐厅观众厅.
-- Storey uses: 1 办公楼层, 2 商场楼层, 3 旅馆客房楼层.
-- Values: GB 50736-2012 comfort class I (cooling 26 C at 60 %, air-conditioned winter 22 C at 30 %;
-- indoor air speed 0.15 m/s, within class I in cooling (0.25 m/s) and in heating (0.2 m/s) alike,
-- and the value a new project's default corrections turn 0.25 into, so a new project's uses equal
-- these: with another value every pick of a use from the system data would ask which one to keep);
-- heating design temperature the GB 55015-2021 reference setpoint where one exists, else 18 C
-- (lower end of the GB 50736 heating range), and no heating humidity (WinterHeatingRH empty): those
-- temperatures lie in class II's heating range (18-22 C), for which 表3.0.2 gives none (the book
-- prints "—"); fresh air, lighting power density (GB 50034-2013) and equipment density (as electronic
-- equipment, W/m2) from the reference table; the people density of the room itself, as the design
-- handbooks' room tables give it (the itemised estimate table of 《实用供热空调设计手册》, ASHRAE 62.1's
-- default occupant densities) or a room standard, the building type's average of GB 50189 附录B only
-- where none gives the room; and the GB 50736 表3.0.6-4 fresh air of the density's row. Most standard values are recalled and
-- unverified; each row says which, and which were read from a public copy. Permitted variations
-- 0.5 K and 5 %, noise 40 dB(A): the program's usual defaults.
-- Load indexes (W/m2 of floor), for the estimates; each row names its table rows. Cooling: the
-- total is the middle of the range of the cooling load estimate table (冷负荷估算指标) of
-- 《实用供热空调设计手册》 (陆耀庆主编); the parts take the shares of the nearest row of the itemised
-- estimate table (空调冷负荷法估算冷指标: 建筑/人体/照明/新风负荷) with the envelope as 建筑负荷 and
-- "others" as 照明负荷, each rounded to 1 W/m2 and the rounding taken up by the largest part, so the
-- parts add up to the total. Heating: the envelope is the middle of the range of the heating index
-- of civil buildings (民用建筑面积供热指标 qF, empirical values from before the energy-saving design
-- standards, covering transmission and infiltration); the outdoor air heats the itemised row's fresh
-- air per m2 by 30 K (about -10 C outdoors to 20 C indoors, a Beijing-like winter) at
-- 0.335 W.h/(m3.K), to 0.5 W/m2; people and others stay 0, as internal gains are not credited
-- against a heating load; the total is envelope plus outdoor air.
-- Schedules: people, equipment and lighting of the standard schedule family of the building type;
-- the electronic equipment, which carries the standard's equipment power density, its equipment
-- schedule (the standard gives the density with that schedule: a school's equipment runs at 50 % over
-- lunch while its pupils stay at 80 %); heating equipment, fresh air, fan, chemical-reaction and
-- envelope schedules follow the people schedule.

CREATE TABLE RoomOccupation (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE NOCASE,
    SummerACTemperature REAL,
    WinterACTemperature REAL,
    WinterHeatingTemperature REAL,
    TemperatureVariation REAL,
    TemperatureVariation_Heating REAL,
    SummerACRH REAL,
    WinterACRH REAL,
    WinterHeatingRH REAL,
    RHVariation REAL,
    RHVariation_Heating REAL,
    PeopleDensity REAL,
    LightingPower REAL,
    Noise REAL,
    OutsideAirSupply REAL,
    MaximumAirVelocity REAL,
    TotalCoolIndex REAL,
    TotalHeatIndex REAL,
    EnclosureCoolIndex REAL,
    EnclosureHeatIndex REAL,
    PeopleCoolIndex REAL,
    PeopleHeatIndex REAL,
    OutsideAirCoolIndex REAL,
    OutsideAirHeatIndex REAL,
    OthersCoolIndex REAL,
    PthersHeatIndex REAL,
    LaborType INTEGER,
    NewWindScheduleName TEXT COLLATE NOCASE,
    PeopleScheduleName TEXT COLLATE NOCASE,
    LightScheduleName TEXT COLLATE NOCASE,
    ElectricEquipmentScheduleName TEXT COLLATE NOCASE,
    HeatingEquipmentScheduleName TEXT COLLATE NOCASE,
    ElectronicEquipmentScheduleName TEXT COLLATE NOCASE,
    LightPower REAL DEFAULT 0,
    ElectricEquipmentPower REAL DEFAULT 0,
    HeatingEquipmentPower REAL DEFAULT 0,
    ElectronicEquipmentPower REAL DEFAULT 0,
    ElectricUseCoefficient REAL DEFAULT 1.0,
    HeatingUseCoefficient REAL DEFAULT 1.0,
    ElectronicUseCoefficient REAL DEFAULT 1.0,
    Fan_Time TEXT COLLATE NOCASE,
    Chemistry_Time TEXT COLLATE NOCASE,
    Maintenance_Time TEXT COLLATE NOCASE,
    ElecUnit INTEGER DEFAULT 0,
    ElecPowerUnit INTEGER DEFAULT 0,
    ElecHeatUnit INTEGER DEFAULT 0,
    NewWindUnit INTEGER DEFAULT 0,
    PeopleDensityUnit INTEGER DEFAULT 0,
    SimultaneousUseCoefficient REAL DEFAULT 0.65,
    FoodPeopleDensity REAL DEFAULT 0
);

CREATE TABLE StoreyOccupation (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Name TEXT COLLATE NOCASE,
    SummerACTemperature REAL,
    WinterACTemperature REAL,
    WinterHeatingTemperature REAL,
    TemperatureVariation REAL,
    TemperatureVariation_Heating REAL,
    SummerACRH REAL,
    WinterACRH REAL,
    WinterHeatingRH REAL,
    RHVariation REAL,
    RHVariation_Heating REAL,
    PeopleDensity REAL,
    LightingPower REAL,
    Noise REAL,
    OutsideAirSupply REAL,
    MaximumAirVelocity REAL,
    TotalCoolIndex REAL,
    TotalHeatIndex REAL,
    EnclosureCoolIndex REAL,
    EnclosureHeatIndex REAL,
    PeopleCoolIndex REAL,
    PeopleHeatIndex REAL,
    OutsideAirCoolIndex REAL,
    OutsideAirHeatIndex REAL,
    OthersCoolIndex REAL,
    PthersHeatIndex REAL,
    LaborType INTEGER
);

-- 办公室 (reference: 普通办公室): fresh air 30 m3/(h.p), 0.1 p/m2 and 15 W/m2 recalled from GB 50736 / GB 50189 (the same in GB 55015 附录C); LPD 9 W/m2 recalled from GB 50034-2013
-- load indexes: cooling 办公 90~120, in the shares of 科研办公楼 (40/28/40/43); heating envelope 办公楼、教室 58~81, outdoor air 4 m3/(h.m2) (5 m2 per person at 20 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (1, '办公室', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.1, 9, 40, 30, 0.15, 105, 109.5, 28, 69.5, 19, 0, 30, 40, 28, 0, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 15, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- fresh air recalled; people and equipment are the office building averages; LPD 15 W/m2 recalled (GB 50034-2013)
-- load indexes: cooling 科研办公 90~140, in the shares of 科研办公楼 (40/28/40/43); heating envelope 办公楼、教室 58~81, outdoor air 4 m3/(h.m2) (5 m2 per person at 20 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (2, '高档办公室、设计室', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.1, 15, 40, 30, 0.15, 115, 109.5, 30, 69.5, 21, 0, 34, 40, 30, 0, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 15, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 1.5 m2 per person (0.667 p/m2): 大会议室 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html); fresh air 12 m3/(h.p): GB 50736 表3.0.6-4, 会议室 at 0.4 < PF <= 1.0 (recalled); LPD recalled; no published equipment density for the room, so 0
-- load indexes: cooling 大会议室(不允许吸烟) 180~280, in the shares of 大会议室 (40/88/40/190); heating envelope 办公楼、教室 58~81, outdoor air 16.7 m3/(h.m2) (1.5 m2 per person at 25 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (3, '会议室', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.667, 9, 40, 12, 0.15, 230, 237, 26, 69.5, 57, 0, 121, 167.5, 26, 0, 0, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 10 m2 per person (0.1 p/m2): 客房 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html), two guests in a 20 m2 room; the 25 m2 per person of GB 50189 / GB 55015 附录C is the hotel building's average; fresh air 30 m3/(h.p) (GB 50736 表3.0.6-1) and 15 W/m2 recalled (the same in GB 55015 附录C); LPD 7 W/m2 recalled (GB 50034-2013)
-- load indexes: cooling 旅游旅馆:客房 80~110, in the shares of 客房 (60/7/20/27); heating envelope 旅馆 58~70, outdoor air 5 m3/(h.m2) (10 m2 per person at 50 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (4, '旅馆客房', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.1, 7, 40, 30, 0.15, 95, 114, 50, 64, 6, 0, 22, 50, 17, 0, 1, '宾馆人员-公共建筑节能标准', '宾馆人员-公共建筑节能标准', '宾馆照明-公共建筑节能标准', '宾馆设备-公共建筑节能标准', '宾馆人员-公共建筑节能标准', '宾馆设备-公共建筑节能标准', 0, 0, 0, 15, 1, 1, 1, '宾馆人员-公共建筑节能标准', '宾馆人员-公共建筑节能标准', '宾馆人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 0.3 p/m2: ASHRAE 62.1 default occupant density of hotel lobbies (30 per 100 m2; public copies: 675 IAC 18 table 403.3 of the mechanical code, https://d1tvxue8o4w0fl.cloudfront.net/regulation/indiana-administrative-code/title-675-fire-prevention-and-building-safety-commission/article-18-mechanical-code/rule-675-iac-18-16-2014-indiana-mechanical-code/section-675-iac-18-16-5-chapter-4-ventilation, and ASHRAE 62-1989 table 2, https://www.scribd.com/doc/177318897/Ashrae-Standard-62-1989-Design); no Chinese table gives one; fresh air 10 m3/(h.p) (GB 50736 表3.0.6-1) and LPD recalled; no published equipment density, so 0; schedules: no standard gives a lobby's day, so the mall's public-space day of GB 50189 / GB 55015 附录C stands in (a lobby is busy by day, nearly empty at night), not the guest rooms' day
-- load indexes: cooling 中庭、接待 90~120, in the shares of 中庭、接待 (90/17/60/24); heating envelope 旅馆 58~70, outdoor air 2.34 m3/(h.m2) (0.13 persons per m2 at 18 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (5, '大堂、四季厅', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.3, 9, 40, 10, 0.15, 105, 87.5, 50, 64, 9, 0, 13, 23.5, 33, 0, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场照明-公共建筑节能标准', '商场设备-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- 百货商场 (reference: 商场营业厅(一般商店)): people 1.2 m2 per person (0.833 p/m2): 商场 二层 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html), the row its load indexes take (底层 1.0, 三层及以上 2 m2 per person); the 8 m2 per person of GB 50189 / GB 55015 附录C is the mall building's average; fresh air 16 m3/(h.p): GB 50736 表3.0.6-4, 商场 at 0.4 < PF <= 1.0 (recalled); 13 W/m2 recalled (the same in GB 55015 附录C); LPD 10 W/m2 recalled (GB 50034-2013)
-- load indexes: cooling 商店:营业厅 150~250, in the shares of 商场二层 (35/128/40/104); heating envelope 商店 64~87, outdoor air 10 m3/(h.m2) (1.2 m2 per person at 12 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (6, '百货商场', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.833, 10, 40, 16, 0.15, 200, 176, 23, 75.5, 83, 0, 68, 100.5, 26, 0, 2, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场照明-公共建筑节能标准', '商场设备-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场设备-公共建筑节能标准', 0, 0, 0, 13, 1, 1, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people and equipment the mall building averages (8 m2 per person, GB 50189 / GB 55015 附录C): no room table found gives a supermarket's sales floor, and ASHRAE 62.1's supermarket default (8 per 100 m2) is lower still; fresh air 19 m3/(h.p) (GB 50736 表3.0.6-4, 超市 at PF <= 0.4) and LPD recalled
-- load indexes: cooling 商店:营业厅 150~250, in the shares of 商场二层 (35/128/40/104); heating envelope 商店 64~87, outdoor air 10 m3/(h.m2) (1.2 m2 per person at 12 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (7, '超市营业厅(一般超市)', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.125, 11, 40, 19, 0.15, 200, 176, 23, 75.5, 83, 0, 68, 100.5, 26, 0, 2, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场照明-公共建筑节能标准', '商场设备-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场设备-公共建筑节能标准', 0, 0, 0, 13, 1, 1, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 0.7 p/m2: ASHRAE 62.1-2016 table 6.2.2.1 default occupant density of restaurant dining rooms (70 per 100 m2; public copy https://studylib.net/doc/27588837/ashrae-62.1-ventilation-rates-in-breathing-zone); the diners of a food element are the same; fresh air 25 m3/(h.p): GB 50736 表3.0.6-4, 餐厅 at 0.4 < PF <= 1.0 (recalled); LPD recalled; cooking loads are design inputs, so 0; schedules: the restaurant day of WAC 51-11C-71037 Table B103(7) (RestaurantSchedules.sql), not the guest rooms' day
-- load indexes: cooling 中餐厅、宴会厅 180~350, in the shares of 中餐厅 (35/116/20/190); heating envelope 食堂、餐厅 116~140, outdoor air 16.8 m3/(h.m2) (0.67 persons per m2 at 25 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (8, '餐厅(中餐厅)', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.7, 9, 40, 25, 0.15, 265, 296.5, 26, 128, 85, 0, 139, 168.5, 15, 0, 1, '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅照明-华盛顿州节能规范', '餐厅设备-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅设备-华盛顿州节能规范', 0, 0, 0, 0, 1, 1, 1, '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', 1, 1, 1, 0, 0, 0.65, 0.7);
-- people 1.25 m2 per person (0.8 p/m2): 宴会厅 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html); the diners of a food element are the same; fresh air 25 m3/(h.p): GB 50736 表3.0.6-4, 宴会厅 at 0.4 < PF <= 1.0 (recalled; the handbook row gives 25 as well); LPD 13.5 W/m2 recalled; equipment is a design input, so 0; schedules: the restaurant day of WAC 51-11C-71037 Table B103(7) (RestaurantSchedules.sql), as banquets are served at lunch and dinner, not the guest rooms' day (70 % at night)
-- load indexes: cooling 中餐厅、宴会厅 180~350, in the shares of 宴会厅 (30/134/30/216); heating envelope 食堂、餐厅 116~140, outdoor air 20 m3/(h.m2) (1.25 m2 per person at 25 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (9, '宴会厅、多功能厅', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.8, 13.5, 40, 25, 0.15, 265, 329, 19, 128, 87, 0, 140, 201, 19, 0, 1, '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅照明-华盛顿州节能规范', '餐厅设备-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅设备-华盛顿州节能规范', 0, 0, 0, 0, 1, 1, 1, '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', '餐厅人员-华盛顿州节能规范', 1, 1, 1, 0, 0, 0.65, 0.8);
-- people 1.39 m2 per pupil (0.72 p/m2): the usable area of an ordinary classroom per seat of GB 50099-2011 表7.1.1 (中学 1.39, 小学 1.36; recalled), 50 pupils in a 9 x 7.2 m room; the 6 m2 per person of GB 50189 / GB 55015 附录C is the teaching building's average; fresh air 24 m3/(h.p): GB 50736 表3.0.6-4, 教室 at 0.4 < PF <= 1.0 (recalled; its row 28/24/22 agrees with the 22~28 m3/(h.p) a public paper cites, 建筑节能 2018(2)); 5 W/m2 and LPD recalled; the teaching-building schedules (SchoolSchedules.sql)
-- load indexes: cooling 会堂、报告厅 150~200, in the shares of 报告厅 (35/58/40/136); heating envelope 办公楼、教室 58~81, outdoor air 12.5 m3/(h.m2) (2 m2 per person at 25 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (10, '教室', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.72, 9, 40, 24, 0.15, 175, 195, 23, 69.5, 38, 0, 88, 125.5, 26, 0, 0, '学校人员-公共建筑节能标准', '学校人员-公共建筑节能标准', '学校照明-公共建筑节能标准', '学校设备-公共建筑节能标准', '学校人员-公共建筑节能标准', '学校设备-公共建筑节能标准', 0, 0, 0, 5, 1, 1, 1, '学校人员-公共建筑节能标准', '学校人员-公共建筑节能标准', '学校人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- fresh air 2 air changes per hour (recalled) as 6 m3/(h.m2) at the default room height of 3 m; people and equipment from GB 55015 (in-patient); LPD recalled; the in-patient profile is 95 % all day, so the always-on schedule
-- load indexes: cooling 医院:高级病房 80~110, in the shares of 客房 (60/7/20/27); heating envelope 医院、幼儿园 64~80, outdoor air 5 m3/(h.m2) (10 m2 per person at 50 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (11, '病房', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.04, 5, 40, 6.0, 0.15, 95, 122, 50, 72, 6, 0, 22, 50, 17, 0, 0, '全天运行', '全天运行', '全天运行', '全天运行', '全天运行', '全天运行', 0, 0, 0, 15, 1, 1, 1, '全天运行', '全天运行', '全天运行', 1, 1, 1, 1, 0, 0.65, 0);
-- fresh air 2 air changes per hour (recalled) as 6 m3/(h.m2) at 3 m; 0.125 p/m2, 20 W/m2 and LPD recalled; office schedules stand in for the out-patient day
-- load indexes: cooling X光、CT、B超诊室 120~150, in the shares of 科研办公楼 (40/28/40/43); heating envelope 医院、幼儿园 64~80, outdoor air 4 m3/(h.m2) (5 m2 per person at 20 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (12, '诊室、治疗室', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.125, 9, 40, 6.0, 0.15, 135, 112, 36, 72, 25, 0, 38, 40, 36, 0, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 20, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 1, 0, 0.65, 0);
-- people 0.125 p/m2: the out-patient building average of GB 55015 附录C (8 m2 per person, public copy in github:GudaoStudio/Basic-Database-On-LBT, as 诊室、治疗室 takes it), as no table gives a waiting-room value; fresh air: waiting halls are not in GB 50736 表3.0.6-3, whose 门诊室 row (2 air changes per hour, recalled) stands in, as 6 m3/(h.m2) at 3 m; LPD recalled; no equipment value, so 0; office schedules stand in for the out-patient day
-- load indexes: cooling 中庭、接待 90~120, in the shares of 中庭、接待 (90/17/60/24); heating envelope 医院、幼儿园 64~80, outdoor air 2.34 m3/(h.m2) (0.13 persons per m2 at 18 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (13, '候诊室、挂号厅', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.125, 6.5, 40, 6.0, 0.15, 105, 95.5, 50, 72, 9, 0, 13, 23.5, 33, 0, 0, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 1, 0, 0.65, 0);
-- people 10 m2 per person (0.1 p/m2): 阅览室 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html); fresh air 20 m3/(h.p) (GB 50736 表3.0.6-4, 图书馆 at PF <= 0.4) and LPD recalled; no equipment value, so 0; office schedules stand in for library hours
-- load indexes: cooling 图书阅览室 75~100, in the shares of 阅览室 (50/14/30/27); heating envelope 图书馆 46~75, outdoor air 2.5 m3/(h.m2) (10 m2 per person at 25 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (14, '阅览室(图书馆)', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.1, 9, 40, 20, 0.15, 87.5, 85.5, 35.5, 60.5, 10, 0, 20, 25, 22, 0, 0, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公照明-公共建筑节能标准', '办公设备-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', '办公人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 5 m2 per person (0.2 p/m2) and lighting 20 W/m2 (its 照明负荷 column): 健身房保龄球 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html); fresh air 40 m3/(h.p) (GB 50736 表3.0.6-4, 健身房 at PF <= 0.4) recalled; no equipment value, so 0; mall schedules stand in for opening hours
-- load indexes: cooling 健身房、保龄球 100~200, in the shares of 健身房、保龄球 (35/87/20/130); heating envelope 礼堂、体育馆 116~163, outdoor air 12 m3/(h.m2) (5 m2 per person at 60 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (15, '健身房', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.2, 20, 40, 40, 0.15, 150, 260, 19, 139.5, 48, 0, 72, 120.5, 11, 0, 4, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场照明-公共建筑节能标准', '商场设备-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);
-- people 0.5 m2 per person (2.0 p/m2) and lighting 15 W/m2 (its 照明负荷 column): 影剧院 观众厅 row of the 《实用供热空调设计手册》 itemised estimate table (空调冷负荷法估算冷指标, public copy http://xingweiyishu.cn/tech_news/detail/87862.html); fresh air 11 m3/(h.p): GB 50736 表3.0.6-4, 影剧院 at PF > 1.0 (recalled); no equipment value, so 0; mall schedules stand in for opening hours
-- load indexes: cooling 影剧院:观众席 180~350, in the shares of 观众厅 (30/228/15/174); heating envelope 影剧院 93~116, outdoor air 16 m3/(h.m2) (0.5 m2 per person at 8 m3/(h.person))
INSERT INTO RoomOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType, NewWindScheduleName, PeopleScheduleName, LightScheduleName, ElectricEquipmentScheduleName, HeatingEquipmentScheduleName, ElectronicEquipmentScheduleName, LightPower, ElectricEquipmentPower, HeatingEquipmentPower, ElectronicEquipmentPower, ElectricUseCoefficient, HeatingUseCoefficient, ElectronicUseCoefficient, Fan_Time, Chemistry_Time, Maintenance_Time, ElecUnit, ElecPowerUnit, ElecHeatUnit, NewWindUnit, PeopleDensityUnit, SimultaneousUseCoefficient, FoodPeopleDensity)
    VALUES (16, '影剧院、音乐厅观众厅', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 2.0, 15, 40, 11, 0.15, 265, 265.5, 18, 104.5, 135, 0, 103, 161, 9, 0, 0, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场照明-公共建筑节能标准', '商场设备-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场设备-公共建筑节能标准', 0, 0, 0, 0, 1, 1, 1, '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', '商场人员-公共建筑节能标准', 1, 1, 1, 0, 0, 0.65, 0);

-- Storey uses take the values, load indexes included, of the room use they are named after
-- (办公室, 百货商场, 旅馆客房), except that a whole storey, corridors and service rooms with it, keeps the
-- building type's average people density and its outdoor air (GB 50189 / GB 55015 附录C: mall 8, hotel
-- 25 m2 per person).
INSERT INTO StoreyOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType)
    VALUES (1, '办公楼层', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.1, 9, 40, 30, 0.15, 105, 109.5, 28, 69.5, 19, 0, 30, 40, 28, 0, 1);
INSERT INTO StoreyOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType)
    VALUES (2, '商场楼层', 26, 22, 18, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.125, 10, 40, 19, 0.15, 200, 176, 23, 75.5, 83, 0, 68, 100.5, 26, 0, 2);
INSERT INTO StoreyOccupation (ID, Name, SummerACTemperature, WinterACTemperature, WinterHeatingTemperature, TemperatureVariation, TemperatureVariation_Heating, SummerACRH, WinterACRH, WinterHeatingRH, RHVariation, RHVariation_Heating, PeopleDensity, LightingPower, Noise, OutsideAirSupply, MaximumAirVelocity, TotalCoolIndex, TotalHeatIndex, EnclosureCoolIndex, EnclosureHeatIndex, PeopleCoolIndex, PeopleHeatIndex, OutsideAirCoolIndex, OutsideAirHeatIndex, OthersCoolIndex, PthersHeatIndex, LaborType)
    VALUES (3, '旅馆客房楼层', 26, 22, 20, 0.5, 0.5, 60, 30, NULL, 5, 5, 0.04, 7, 40, 30, 0.15, 95, 114, 50, 64, 6, 0, 22, 50, 17, 0, 1);
