NAME          BLEND
ROWS
 G  N
 G  P
 G  K
 G  CA
 G  MG
 G  S
 E  WT
 N  COST
 N  PRICE
COLUMNS
*234567890123456789012345678901234567890123456789012345678901
    UREA      N             0.460000   WT            1.000000   
    UREA      COST        530.000000   PRICE       662.500000   
    PCU       N             0.440000   WT            1.000000   
    PCU       COST        740.000000   PRICE       925.000000   
    AS        N             0.210000   S             0.240000   
    AS        WT            1.000000   COST        400.000000   
    AS        PRICE       500.000000
    DAP       N             0.180000   P             0.460000   
    DAP       WT            1.000000   COST        740.000000   
    DAP       PRICE       925.000000
    MAP       N             0.110000   P             0.520000   
    MAP       WT            1.000000   COST        780.000000   
    MAP       PRICE       975.000000
    TSP       P             0.460000   CA            0.140000   
    TSP       WT            1.000000   COST        610.000000   
    TSP       PRICE       762.500000
    MOPG      K             0.600000   WT            1.000000   
    MOPG      COST        435.000000   PRICE       543.750000   
    SOPG      K             0.500000   S             0.170000   
    SOPG      WT            1.000000   COST        780.000000   
    SOPG      PRICE       975.000000
    SPMG      K             0.220000   MG            0.108000   
    SPMG      S             0.220000   WT            1.000000   
    SPMG      COST        495.000000   PRICE       618.750000   
    GYPPEL    CA            0.210000   S             0.170000   
    GYPPEL    WT            1.000000   COST        265.000000   
    GYPPEL    PRICE       331.250000
    LIMEPC    CA            0.360000   WT            1.000000   
    LIMEPC    COST        230.000000   PRICE       287.500000   
    PRODUCT   WT           -1.000000   COST          0.000000   
    PRODUCT   PRICE         0.000000
*234567890123456789012345678901234567890123456789012345678901
RHS
    RHS1      N             0.100000   
    RHS1      P             0.100000   
    RHS1      K             0.100000   
BOUNDS
 LO BND1      PRODUCT       1.000000   
 UP BND1      PRODUCT       1.000000   
ENDATA
ROWSCALE
*234567890123456789012345678901234567890123456789012345678901
    N         T   F     100.000000    00 Nitrogen
    P         T   F     100.000000    00 Phosphate
    K         T   F     100.000000    00 Potash
    CA        T   F     100.000000    00 Calcium
    MG        T   F     100.000000    00 Magnesium
    S         T   F     100.000000    00 Sulfur
    WT        F   F       1.000000    00 Weight
COLSCALE
*234567890123456789012345678901234567890123456789012345678901
    UREA      F   F    2000.000000    00 Urea
    PCU       F   F    2000.000000    00 PCU 44
    AS        F   F    2000.000000    00 Amm Sulfate
    DAP       F   F    2000.000000    00 DAP
    MAP       F   F    2000.000000    00 MAP
    TSP       F   F    2000.000000    00 TSP
    MOPG      F   F    2000.000000    00 Potash Gran
    SOPG      F   F    2000.000000    00 SOP Gran
    SPMG      F   F    2000.000000    00 SPM Gran
    GYPPEL    F   F    2000.000000    00 Gypsum Pellets
    LIMEPC    F   F    2000.000000    00 Pell Lime Calc
    PRODUCT   F   F       1.000000    00 Product
ENDSCALE
