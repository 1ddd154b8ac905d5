"""States, the District of Columbia and the territories with their fertilizer control offices.

FirmName is the office that registers fertilizers and receives tonnage reports (the state
department of agriculture, or the university office where the state law places the program),
shortened to the 30 characters of the field. Street addresses are given where they are known
with confidence; an empty address means "look it up before filing". Phones, e-mail addresses,
fees and reporting periods change often and are left empty.
"""

# FIPS, code, name (20 characters at most), office, address, city, zip
STATES = [
    (1, "AL", "Alabama", "Alabama Dept. of Agric. & Ind.", "1445 Federal Drive", "Montgomery", "36107"),
    (2, "AK", "Alaska", "Alaska Division of Agriculture", "1800 Glenn Highway, Suite 12", "Palmer", "99645"),
    (4, "AZ", "Arizona", "Arizona Dept. of Agriculture", "1688 W Adams Street", "Phoenix", "85007"),
    (5, "AR", "Arkansas", "Arkansas Dept. of Agriculture", "1 Natural Resources Drive", "Little Rock", "72205"),
    (6, "CA", "California", "Calif. Dept. of Food & Agric.", "1220 N Street", "Sacramento", "95814"),
    (8, "CO", "Colorado", "Colorado Dept. of Agriculture", "305 Interlocken Parkway", "Broomfield", "80021"),
    (9, "CT", "Connecticut", "Connecticut Dept. of Agric.", "450 Columbus Blvd, Suite 701", "Hartford", "06103"),
    (10, "DE", "Delaware", "Delaware Dept. of Agriculture", "2320 S DuPont Highway", "Dover", "19901"),
    (11, "DC", "District of Columbia", "DC Dept. of Energy & Envir.", "1200 First Street NE", "Washington", "20002"),
    (12, "FL", "Florida", "Florida Dept. of Agric. & CS", "3125 Conner Boulevard", "Tallahassee", "32399"),
    (13, "GA", "Georgia", "Georgia Dept. of Agriculture", "19 Martin Luther King Jr Dr SW", "Atlanta", "30334"),
    (15, "HI", "Hawaii", "Hawaii Dept. of Agriculture", "1428 South King Street", "Honolulu", "96814"),
    (16, "ID", "Idaho", "Idaho State Dept. of Agric.", "2270 Old Penitentiary Road", "Boise", "83712"),
    (17, "IL", "Illinois", "Illinois Dept. of Agriculture", "801 E Sangamon Avenue", "Springfield", "62702"),
    (18, "IN", "Indiana", "Office of Indiana St. Chemist", "175 S University Street", "West Lafayette", "47907"),
    (19, "IA", "Iowa", "Iowa Dept. Agric. & Land Stew.", "502 E 9th Street", "Des Moines", "50319"),
    (20, "KS", "Kansas", "Kansas Dept. of Agriculture", "1320 Research Park Drive", "Manhattan", "66502"),
    (21, "KY", "Kentucky", "UK Div. of Regulatory Services", "103 Regulatory Services Bldg", "Lexington", "40546"),
    (22, "LA", "Louisiana", "La. Dept. of Agric. & Forestry", "5825 Florida Boulevard", "Baton Rouge", "70806"),
    (23, "ME", "Maine", "Maine Dept. of Ag, Cons & For.", "18 Elkins Lane", "Augusta", "04333"),
    (24, "MD", "Maryland", "Maryland Dept. of Agriculture", "50 Harry S Truman Parkway", "Annapolis", "21401"),
    (25, "MA", "Massachusetts", "Mass. Dept. of Agric Resources", "251 Causeway St, Suite 500", "Boston", "02114"),
    (26, "MI", "Michigan", "Michigan Dept. Ag & Rural Dev.", "525 W Allegan Street", "Lansing", "48933"),
    (27, "MN", "Minnesota", "Minnesota Dept. of Agriculture", "625 Robert Street N", "St. Paul", "55155"),
    (28, "MS", "Mississippi", "Miss. Dept. Agric. & Commerce", "121 N Jefferson Street", "Jackson", "39201"),
    (29, "MO", "Missouri", "Missouri Fertilizer Control Bd", "", "Columbia", "65211"),
    (30, "MT", "Montana", "Montana Dept. of Agriculture", "302 N Roberts Street", "Helena", "59601"),
    (31, "NE", "Nebraska", "Nebraska Dept. of Agriculture", "301 Centennial Mall South", "Lincoln", "68508"),
    (32, "NV", "Nevada", "Nevada Dept. of Agriculture", "405 S 21st Street", "Sparks", "89431"),
    (33, "NH", "New Hampshire", "N.H. Dept. Agric., Mkts & Food", "25 Capitol Street", "Concord", "03301"),
    (34, "NJ", "New Jersey", "N.J. Dept. of Agriculture", "", "Trenton", "08625"),
    (35, "NM", "New Mexico", "N.M. Dept. of Agriculture", "3190 S Espina Street", "Las Cruces", "88003"),
    (36, "NY", "New York", "NYS Dept. of Agric. & Markets", "10B Airline Drive", "Albany", "12235"),
    (37, "NC", "North Carolina", "NC Dept. of Agric. & Cons Svcs", "2 W Edenton Street", "Raleigh", "27601"),
    (38, "ND", "North Dakota", "N.D. Dept. of Agriculture", "600 E Boulevard Ave, Dept 602", "Bismarck", "58505"),
    (39, "OH", "Ohio", "Ohio Dept. of Agriculture", "8995 E Main Street", "Reynoldsburg", "43068"),
    (40, "OK", "Oklahoma", "Okla Dept of Agric Food & For.", "2800 N Lincoln Boulevard", "Oklahoma City", "73105"),
    (41, "OR", "Oregon", "Oregon Dept. of Agriculture", "635 Capitol Street NE", "Salem", "97301"),
    (42, "PA", "Pennsylvania", "Pennsylvania Dept. of Agric.", "2301 N Cameron Street", "Harrisburg", "17110"),
    (44, "RI", "Rhode Island", "R.I. Dept. of Environ. Mgmt.", "235 Promenade Street", "Providence", "02908"),
    (45, "SC", "South Carolina", "Clemson Univ. Regulatory Svcs", "511 Westinghouse Road", "Pendleton", "29670"),
    (46, "SD", "South Dakota", "SD Dept. of Agric. & Nat. Res.", "523 E Capitol Avenue", "Pierre", "57501"),
    (47, "TN", "Tennessee", "Tennessee Dept. of Agriculture", "440 Hogan Road", "Nashville", "37220"),
    (48, "TX", "Texas", "Office of Texas State Chemist", "P.O. Box 3160", "College Station", "77841"),
    (49, "UT", "Utah", "Utah Dept. of Agric. & Food", "4315 S 2700 W", "Taylorsville", "84129"),
    (50, "VT", "Vermont", "Vt. Agency Agric. Food & Mkts", "116 State Street", "Montpelier", "05620"),
    (51, "VA", "Virginia", "Va. Dept. Agric. & Cons. Svcs.", "102 Governor Street", "Richmond", "23219"),
    (53, "WA", "Washington", "Wash. State Dept. of Agric.", "1111 Washington Street SE", "Olympia", "98501"),
    (54, "WV", "West Virginia", "W.Va. Dept. of Agriculture", "1900 Kanawha Boulevard E", "Charleston", "25305"),
    (55, "WI", "Wisconsin", "Wis. Dept. Agric., Trade & CP", "2811 Agriculture Drive", "Madison", "53718"),
    (56, "WY", "Wyoming", "Wyoming Dept. of Agriculture", "2219 Carey Avenue", "Cheyenne", "82002"),
    (60, "AS", "American Samoa", "Am. Samoa Dept. of Agriculture", "", "Pago Pago", "96799"),
    (66, "GU", "Guam", "Guam Dept. of Agriculture", "163 Dairy Road", "Mangilao", "96913"),
    (69, "MP", "N. Mariana Islands", "CNMI Dept. of Lands & Nat. Res", "", "Saipan", "96950"),
    (72, "PR", "Puerto Rico", "Puerto Rico Dept. of Agric.", "", "San Juan", ""),
    (78, "VI", "U.S. Virgin Islands", "V.I. Dept. of Agriculture", "", "Kingshill", "00850"),
]


def state_rows():
    rows = []
    for fips, code, name, office, address, city, zip_code in STATES:
        rows.append({
            "FIPSSTATE": fips, "STATEID": code, "STATENAME": name, "FirmName": office,
            "FirmAddress": address, "FirmCity": city, "FirmZipCode": zip_code,
        })
    return rows
