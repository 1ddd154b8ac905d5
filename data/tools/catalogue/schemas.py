"""Field lists of the shipped tables, in the order of the tables' own definitions."""

ANALYSIS_FIELDS = [
    "WATER", "CLAY", "AMMONIA", "HEATSOL", "HEATCAP", "HEATNH3", "LIQP", "SOL32", "SOL77",
    "SALTINDEX", "CACO3", "POLYCOAT", "SULFURCOAT", "CHELATE",
    "N", "AMMN", "NITN", "UREAN", "OTHERN", "WINN", "COATN", "OCCLUDEDN", "SLOWN",
    "P", "K", "CA", "MG", "S", "B", "CO", "CU", "FE", "MN", "MO", "ZN", "CL",
    "WSCA", "WSMG", "WSS", "WSB", "WSCO", "WSCU", "WSFE", "WSMN", "WSMO", "WSZN",
    "CHCA", "CHMG", "CHS", "CHB", "CHCO", "CHCU", "CHFE", "CHMN", "CHMO", "CHZN",
    "AS", "CD", "HG", "NI", "PB", "SE",
]
BOOL_ANALYSIS_FIELDS = {"POLYCOAT", "SULFURCOAT", "CHELATE"}

UNITS = ["Index", "Unit", "Metric", "Volumetric", "LBS", "Units", "Name", "Container",
         "ContainerUnits", "Unit Type", "US", "MT", "X12"]

FERT = (["ITEM", "ITEMTYPE", "NAME", "MIXNAME", "COMPANY", "UFTRS", "BagBlkLq", "STATE", "REPORT",
         "REGULATED", "DOT", "ERG", "SIZE", "SUNIT", "PUNIT", "DENSITY", "SPG", "SGN"]
        + ANALYSIS_FIELDS
        + [f"CHEM{i}" for i in range(1, 16)]
        + ["USRGRADE", "SORT", "LICENSE", "DATETIME", "BAGSIZE", "RELEASE", "SOL232", "SOL277",
           "PH", "COKEY", "UCC", "ProductID", "BarCode"])

ACTIVE = ["ITEM", "ITEMTYPE", "NAME", "CAS", "MOLWT", "SG", "FORMULA", "LICENSE", "DATETIME"]

# AIName is a lookup column, computed from Active; it is not stored.
FROM = ["ITEM", "AI"]

TAG = ["NutNum", "Type", "Mixed", "WaterSoluble", "Chelated", "InSet", "Places", "TagName",
       "MixName", "Code", "IsNutrient", "Primary", "Secondary", "Micro", "Heavy", "Round",
       "Footnote", "Technical", "SortKey", "Suffix", "ActiveIngredient", "RelativeValue",
       "Language"]

STATES = ["FIPSSTATE", "STATEID", "STATENAME", "TONTAX", "TONFEE", "NTONTAX", "PTONTAX", "NTAX",
          "VALTAX", "LIMEFEE", "ReportBy", "BegMonth", "ByCounty", "FirmName", "FirmAddress",
          "FirmCity", "FirmZipCode", "FirmPhone", "FirmeMail"]

FERTDEF = ["FERTCODE", "FERTNAME", "FERT_N", "FERT_P", "FERT_K", "FORM", "GTYPE", "LowN", "HighN",
           "LowP", "HighP", "LowK", "HighK"]

AGPRODUCT = ["FERTKEY", "FERTCODE", "FERTNAME", "FERT_N", "FERT_P", "FERT_K", "FORM", "GTIN"]

ITEM = ["Loc", "Item", "Bin", "AccountNumber", "CCDB", "TYPE", "InventoryName", "InventoryUOM",
        "InventoryLBS", "InventoryNUM", "InventoryQOH", "InventoryCOST", "InventoryCommitted",
        "InventoryReorder", "InventoryLotNum", "BeginningQty", "BeginningDate", "InvoiceName",
        "InvoiceUOM", "InvoiceLBS", "InvoiceNUM", "Price1", "Price2", "Price3", "Price4", "Price5",
        "Billable", "FUSName", "FUSCost", "FUSUOM", "FUSLBS", "FUSReport", "FUSMixed",
        "FUSPromptLower", "FUSPromptUpper", "FUSLowerBound", "FUSUpperBound", "FUSMixUOM",
        "IsFluid", "Density", "SPG", "Ticks", "IsFormula", "Formula", "Regulated", "Hazardous",
        "ERG", "DOT", "ShipName", "Placard", "Class", "Package", "ListID", "COKEY", "UCC",
        "PRODUCTID", "BARCODE"]

MYFERT = (["LOC", "ITEM", "UFTRS", "BagBlkLq", "FARM", "SGN", "Release30", "Release60", "Release90",
           "Release120"]
          + ANALYSIS_FIELDS
          + ["SOL232", "SOL277", "GRADE", "USRGRADE", "Release150", "Release180"])

MYSOURCE = ["LOC", "ITEM", "AITEM", "ITEMTYPE", "Name", "PERCENT", "CAS", "MixName"]

assert len(FERT) == 108 and len(ITEM) == 57 and len(MYFERT) == 78 and len(ANALYSIS_FIELDS) == 62
